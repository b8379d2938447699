// Statements of every kind. Loops run a bounded number of times: FOR over
// small bounds, WHILE and REPEAT behind a counter that nothing else assigns;
// the cost of a statement (how often it runs, times what it calls) is kept
// within the body's budget, so every program ends soon.
#include <algorithm>

#include "randprog.h"

namespace randprog {

namespace {

int writeCount = 0;  // numbers the WRITE statements of a program, so that outputs show where they part

std::string pad(int indent) { return std::string(static_cast<std::size_t>(indent) * 2, ' '); }

// A counter or control variable visible only inside its loop, assigned by nothing but the loop.
struct LoopVariable {
  explicit LoopVariable(const std::string& name, const Type* t) {
    ctx.vars.push_back({name, t, false, ctx.level, false});
  }
  ~LoopVariable() { ctx.vars.pop_back(); }
  LoopVariable(const LoopVariable&) = delete;
  LoopVariable& operator=(const LoopVariable&) = delete;
};

// A loop body: runs `trips` times for each run of the loop statement.
Twin loopBody(int indent, long trips, const std::string& counter, const Type* counterType) {
  long savedMultiplier = ctx.multiplier;
  ctx.multiplier *= trips;
  ++ctx.loops;
  LoopVariable v(counter, counterType);
  Twin body = statement(indent);
  --ctx.loops;
  ctx.multiplier = savedMultiplier;
  return body;
}

Twin block(int indent, const Twin& inner) { return line(indent, same("begin")) + inner + pad(indent) + "end"; }

std::string counterName(const std::string& stem) { return stem + std::to_string(ctx.loops + 1); }

// The counter is set in the same compound statement, which may be the body of another statement.
Twin whileStatement(int indent) {
  std::string w = counterName("w");
  int k = between(1, 4), i = indent + 1;
  Twin cond = boolExpr(2);
  Twin head = line(i, same(w + " := 0;")) + pad(i) + "while (" + w + " < " + std::to_string(k) + ") and " +
              paren(cond) + " do\n";
  Twin body = loopBody(i + 2, k, w, types.integer);
  return block(indent, head + line(i, same("begin")) + line(i + 1, same(w + " := " + w + " + 1;")) + body + "\n" +
                           line(i, same("end")));
}

Twin repeatStatement(int indent) {
  std::string w = counterName("w");
  int k = between(1, 4), i = indent + 1;
  Twin body = loopBody(i + 1, k, w, types.integer);
  LoopVariable v(w, types.integer);
  Twin cond = boolExpr(2);
  return block(indent, line(i, same(w + " := 0;")) + line(i, same("repeat")) +
                           line(i + 1, same(w + " := " + w + " + 1;")) + body + "\n" + pad(i) + "until (" + w +
                           " >= " + std::to_string(k) + ") or " + paren(cond) + "\n");
}

Twin forStatement(int indent) {
  int form = pick(3);
  if (form == 0) {
    std::string k = counterName("k");
    IntExpr a = boundedInt(3, 1), b = boundedInt(3, 1);
    bool down = chance(30);
    Twin head = "for " + k + " := " + a.text + (down ? " downto " : " to ") + b.text + " do\n";
    return pad(indent) + head + loopBody(indent + 1, a.bound + b.bound + 1, k, types.integer);
  }
  if (form == 1) {
    std::string c = counterName("ce");
    Twin head;
    if (chance(40))
      head = {"for " + c + " every colour do\n",
              "for " + c + " := " + types.colourNames.front() + " to " + types.colourNames.back() + " do\n"};
    else
      head = "for " + c + " := " + enumExpr() + (chance(30) ? " downto " : " to ") + enumExpr() + " do\n";
    return pad(indent) + head + loopBody(indent + 1, types.colour->hi + 1, c, types.colour);
  }
  std::string c = counterName("cc");
  char lo = static_cast<char>(between('a', 'w'));
  char hi = static_cast<char>(lo + between(0, 4));
  Twin head = same("for " + c + " := '" + std::string(1, lo) + "' to '" + std::string(1, hi) + "' do\n");
  return pad(indent) + head + loopBody(indent + 1, hi - lo + 1, c, types.chr);
}

Twin ifStatement(int indent) {
  Twin s = pad(indent) + "if " + boolExpr(3) + " then\n" + block(indent, statementSequence(indent + 1, between(1, 3)));
  if (chance(50)) s = s + "\n" + pad(indent) + "else\n" + block(indent, statementSequence(indent + 1, between(1, 2)));
  return s;
}

Twin caseStatement(int indent) {
  std::vector<std::string> labels;
  Twin selector;
  int form = pick(3);
  if (form == 0) {
    int n = between(2, 6);
    // Never a constant: fpc folds a constant selector and loses the labels of GOTOs in the arms.
    selector = paren(designator(types.integer, false) + " + " + boundedInt(1000, 2).text) + " mod " + std::to_string(n);
    for (int v = -(n - 1); v < n; ++v) labels.push_back(v < 0 ? "(" + std::to_string(v) + ")" : std::to_string(v));
    for (auto& l : labels)
      if (l[0] == '(') l = l.substr(1, l.size() - 2);
  } else if (form == 1) {
    selector = hasDesignator(types.colour, false) ? designator(types.colour, false) : same("e1");
    labels = types.colourNames;
  } else {
    selector = designator(types.chr, false);
    for (char c = 'a'; c <= 'h'; ++c) labels.push_back("'" + std::string(1, c) + "'");
  }
  Twin s = pad(indent) + "case " + selector + " of\n";
  std::size_t i = 0;
  while (i < labels.size()) {
    std::string arm;
    int n = between(1, 2);
    for (int j = 0; j < n && i < labels.size(); ++j, ++i)
      if (chance(75)) arm += (arm.empty() ? "" : ", ") + labels[i];
    if (arm.empty()) continue;
    s = s + pad(indent + 1) + arm + ":\n" + block(indent + 2, statementSequence(indent + 3, 1)) + ";\n";
  }
  if (s.tv.find(":\n") == std::string::npos)
    s = s + pad(indent + 1) + labels[0] + ":\n" + block(indent + 2, statementSequence(indent + 3, 1)) + ";\n";
  if (chance(60))
    s = s + pad(indent + 1) + Twin{"otherwise\n", "else\n"} + block(indent + 2, statementSequence(indent + 3, 1)) +
        "\n";
  return s + pad(indent) + "end";
}

Twin withStatement(int indent) {
  bool writable = !ctx.pure && hasDesignator(types.rec, true);
  Routine* f;
  Twin d;
  if (ctx.frame <= frameLimit && pickFunction(Kind::Rec, f)) {  // the fields of a function's result
    writable = false;
    d = callOf(f, 1);
  } else {
    d = designator(types.rec, writable);
  }
  std::size_t mark = ctx.vars.size();
  for (const auto& f : types.rec->fields) ctx.vars.push_back({f.first, f.second, writable, ctx.level, false});
  Twin body = block(indent, statementSequence(indent + 1, between(1, 3)));
  ctx.vars.resize(mark);
  return pad(indent) + "with " + d + " do\n" + body;
}

// A record on the heap for a while: NEW, a few uses, DISPOSE.
Twin heapStatement(int indent) {
  int i = indent + 1;
  Twin s = line(i, same("new(pt);")) + line(i, "pt^ := " + designator(types.rec, false) + ";") +
           line(i, "pt^.fa := " + valueOf(types.integer, 2) + ";") +
           line(i, "pt^.fv[" + indexValue(types.arrays[0]->index) + "] := " + valueOf(types.integer, 1) + ";");
  if (hasDesignator(types.rec, true)) s = s + line(i, designator(types.rec, true) + " := pt^;");
  return block(indent, s + line(i, same("dispose(pt)")));
}

Twin stringStatement(int indent) {
  const Type* t = types.strings[pick(3)];
  if (!hasDesignator(t, true)) return same("");
  Twin d = designator(t, true);
  Twin len{d.tv + ".length", "length(" + d.fp + ")"};
  if (chance(50)) {
    int k = between(1, 3);
    return pad(indent) + "if " + len + " > " + std::to_string(k) + " then " +
           Twin{d.tv + ".length := " + std::to_string(k), d.fp + "[0] := chr(" + std::to_string(k) + ")"};
  }
  return pad(indent) + d + "[1 + " + residueOf(intExpr(1).text, len) + "] := " + charExpr(1);
}

Twin assignment(int indent) {
  Twin d;
  const Type* t;
  if (!anyDesignator(d, t)) return same("");
  return pad(indent) + d + " := " + valueOf(t, between(2, 5));
}

bool canPass(const Routine* r) {
  for (const Param& p : r->params)
    if (p.byRef && !hasDesignator(p.type, true)) return false;
  return true;
}

Twin callStatement(int indent) {
  std::vector<Routine*> ps;
  for (Routine* r : ctx.callable)
    if (!r->function && ctx.cost + ctx.multiplier * r->cost <= ctx.budget && canPass(r) && stackAllows(r))
      ps.push_back(r);
  if (ps.empty()) return assignment(indent);
  Routine* r = ps[pick(static_cast<int>(ps.size()))];
  ctx.cost += ctx.multiplier * r->cost;
  ctx.calleeStack = std::max(ctx.calleeStack, r->stack);
  Twin s = same(r->name);
  for (std::size_t i = 0; i < r->params.size(); ++i)
    s = s + (i ? ", " : "(") +
        (r->recursive && i == 0 ? same(std::to_string(between(0, 2))) : argumentFor(r->params[i], 2));
  return pad(indent) + (r->params.empty() ? s : s + ")");
}

Twin jumpStatement(int indent) {
  Twin cond = "if " + boolExpr(2) + " then ";
  int form = pick(4);
  if (form == 0 && ctx.loops > 0) return pad(indent) + cond + Twin{"leave", "break"};
  if (form == 1 && ctx.self) {
    if (!ctx.self->function) return pad(indent) + cond + Twin{"return", "exit"};
    Twin v = valueOf(ctx.self->result, 2);
    return pad(indent) + cond + Twin{"return " + v.tv, "begin " + ctx.self->name + " := " + v.fp + "; exit end"};
  }
  if (form == 2 && ctx.mainExit && !ctx.pure && chance(30)) return pad(indent) + cond + Twin{"goto 99", "finish"};
  if (form == 3 && !ctx.pure && chance(10)) return pad(indent) + cond + "halt(" + residueOf(intExpr(1).text, same("100")) + ")";
  ctx.endLabel = true;
  return pad(indent) + cond + "goto 9";
}

}  // namespace

Twin line(int indent, const Twin& text) { return pad(indent) + text + "\n"; }

Twin writeStatement(int indent) {
  Twin s = same("writeln('w" + std::to_string(++writeCount) + "'");
  int n = between(1, 4);
  for (int i = 0; i < n; ++i) {
    std::string width = chance(40) ? ":" + std::to_string(between(0, 8)) : "";
    s = s + ", ' ', ";
    switch (pick(6)) {
      case 0: s = s + intExpr(between(2, 5)).text + width; break;
      case 1: s = s + charExpr(2) + width; break;
      case 2: s = s + paren(boolExpr(2)) + width; break;
      case 3: s = s + strExpr(2, 255).text + width; break;
      case 4: {
        RealExpr r = realExpr(2);
        // At least one decimal: tolvane writes a real with 0 decimals in the scientific form, as without any.
        s = s + r.text + " + 0.0:" + std::to_string(between(0, 12)) + ":" + std::to_string(std::max(1, r.scale + pick(3)));
        break;
      }
      default: s = s + "ord(" + enumExpr() + ")" + width;
    }
  }
  return pad(indent) + s + ")";
}

Twin statement(int indent) {
  ++ctx.depth;
  ctx.cost += ctx.multiplier;
  bool room = ctx.depth < 4 && ctx.cost + ctx.multiplier * 8 < ctx.budget;
  Twin s;
  int k = pick(room ? 20 : 9);
  switch (k) {
    case 0:
    case 1:
    case 2: s = assignment(indent); break;
    case 3:
    case 4: s = ctx.pure ? assignment(indent) : callStatement(indent); break;
    case 5: s = ctx.pure ? assignment(indent) : writeStatement(indent); break;
    case 6: s = ctx.pure ? assignment(indent) : stringStatement(indent); break;
    case 7: s = jumpStatement(indent); break;
    case 8: s = ctx.pure ? assignment(indent) : heapStatement(indent); break;
    case 9:
    case 10: s = ifStatement(indent); break;
    case 11: s = whileStatement(indent); break;
    case 12: s = repeatStatement(indent); break;
    case 13:
    case 14: s = forStatement(indent); break;
    case 15: s = caseStatement(indent); break;
    case 16: s = withStatement(indent); break;
    case 17: s = block(indent, statementSequence(indent + 1, between(1, 3))); break;
    default: s = assignment(indent); break;
  }
  --ctx.depth;
  if (s.tv.empty()) s = assignment(indent);
  return s;
}

Twin statementSequence(int indent, int count) {
  Twin s;
  for (int i = 0; i < count; ++i) s = s + (i ? ";\n" : "") + statement(indent);
  return s + "\n";
}

void resetStatements() { writeCount = 0; }

}  // namespace randprog
