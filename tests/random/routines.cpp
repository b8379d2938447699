// Routines: headings with value and VAR parameters, locals that are set
// before they are read, nested routines, recursion bounded by a depth
// parameter, and function results.
#include <memory>

#include "randprog.h"

namespace randprog {

Context ctx;

namespace {

int nameCount = 0;
std::vector<std::unique_ptr<Routine>> store;  // every routine of the program

std::string pad(int indent) { return std::string(static_cast<std::size_t>(indent) * 2, ' '); }

const Type* scalarType() {
  const Type* ts[] = {types.integer, types.integer, types.byte, types.sub,    types.chr,
                      types.boolean, types.colour,  types.real, types.strings[0], types.strings[2]};
  return ts[pick(10)];
}

const Type* anyType() {
  if (chance(60)) return scalarType();
  if (chance(30)) return types.rec;
  const Type* a = types.arrays[pick(static_cast<int>(types.arrays.size()))];
  return a->huge ? types.rec : a;  // a HUGE array is global only
}

Twin heading(const Routine& r) {
  Twin s = same((r.function ? "function " : "procedure ") + r.name);
  for (std::size_t i = 0; i < r.params.size(); ++i)
    s = s + (i ? "; " : "(") + (r.params[i].byRef ? "var " : "") + r.params[i].name + ": " + r.params[i].type->name;
  if (!r.params.empty()) s = s + ")";
  if (r.function) s = s + ": " + r.result->name;
  return s + ";";
}

void makeParams(Routine& r) {
  if (r.recursive) r.params.push_back({"d", types.integer, false});
  int n = between(0, 3);
  for (int i = 0; i < n; ++i) {
    bool byRef = !r.function && chance(40);
    const Type* t = anyType();
    r.params.push_back({r.name + "q" + std::to_string(i + 1), t, byRef});
  }
}

// The loop counters and control variables of a body, and its heap pointer.
Twin bodyVariables(int indent, bool heap) {
  Twin s = line(indent, same("k1, k2, k3, k4, w1, w2, w3, w4: integer;")) +
           line(indent, same("ce1, ce2, ce3, ce4: colour;")) + line(indent, same("cc1, cc2, cc3, cc4: char;"));
  if (heap) s = s + line(indent, same("pt: prec;"));
  return s;
}

bool isWide(const Type* t) { return t->name == "wide"; }

}  // namespace

bool stackAllows(const Routine* r) { return r->stack + ctx.frame <= (ctx.self ? 3000 : 4000); }

std::string freshName(const std::string& stem) { return stem + std::to_string(++nameCount); }

void resetRoutines() {
  nameCount = 0;
  store.clear();
}

Routine* newRoutine(int level, bool function) {
  store.push_back(std::make_unique<Routine>());
  Routine* r = store.back().get();
  r->function = function;
  r->name = freshName(function ? "fn" : "pc");
  r->level = level;
  r->recursive = chance(25);
  if (function) {
    const Type* rs[] = {types.integer, types.integer, types.chr,        types.boolean,
                        types.real,    types.rec,     types.strings[1]};
    r->result = rs[pick(7)];
    if (r->result->kind != Kind::Int) r->recursive = false;
  }
  makeParams(*r);
  return r;
}

// The declaration of r: heading, nested routines, locals, body.
Twin routineDeclaration(Routine& r, int indent, std::vector<Var> outer, std::vector<Routine*> callable,
                        bool mainExit) {
  Context saved = ctx;
  bool pure = r.function;
  for (Var& v : outer)
    if (pure) v.writable = false;
  std::vector<Var> own;
  for (const Param& p : r.params)
    own.push_back({p.name, p.type, !(r.recursive && p.name == "d"), r.level, !p.byRef && !scalarKind(p.type->kind)});

  // Nested routines see the parameters; a function's nested routines are functions.
  Twin nested;
  if (r.level < 3 && chance(35)) {
    std::vector<Var> seen = outer;
    for (const Var& v : own)
      if (!(v.structParam && avoided(Pattern::NestedStructParam))) seen.push_back(v);
    int n = between(1, 2);
    for (int i = 0; i < n; ++i) {
      Routine* q = newRoutine(r.level + 1, pure || chance(40));
      nested = nested + routineDeclaration(*q, indent + 1, seen, callable, mainExit);
      callable.push_back(q);
    }
  }

  // Locals, each set before it becomes visible.
  std::vector<std::pair<std::string, const Type*>> locals{{"acc", types.integer}};
  int n = between(0, 3);
  for (int i = 0; i < n; ++i) locals.push_back({r.name + "l" + std::to_string(i + 1), anyType()});
  bool wide = false;
  for (const Type* a : types.arrays)
    if (isWide(a) && !r.recursive && chance(25)) {
      locals.push_back({"lw", a});
      wide = true;
    }

  for (const auto& v : own)
    if (isWide(v.type)) notePattern(Pattern::BigDisplacement);
  for (const auto& l : locals)
    if (isWide(l.second)) notePattern(Pattern::BigDisplacement);
  ctx = Context{};
  ctx.vars = outer;
  ctx.vars.insert(ctx.vars.end(), own.begin(), own.end());
  ctx.callable = callable;
  ctx.self = &r;
  ctx.pure = pure;
  ctx.level = r.level;
  ctx.budget = 400;
  ctx.mainExit = mainExit && !pure;
  ctx.frame = 120;  // links, counters, the heap pointer, argument pushes
  for (const auto& l : locals) ctx.frame += sizeOf(l.second);
  for (const Param& p : r.params)
    if (!p.byRef && !scalarKind(p.type->kind)) ctx.frame += sizeOf(p.type);

  Twin body;
  if (r.function) body = line(indent + 1, same(r.name) + " := " + valueOf(r.result, 1) + ";");
  for (const auto& [name, type] : locals) {
    if (isWide(type)) {
      body = body + line(indent + 1, same("for cc1 := 'A' to 'B' do")) +
             line(indent + 2, same("for k1 := 1 to 248 do " + name + "[cc1][k1] := (k1 * 3 + ord(cc1)) mod 200;"));
    } else {
      body = body + line(indent + 1, name + " := " + valueOf(type, 2) + ";");
    }
    ctx.vars.push_back({name, type, true, r.level, false});
  }
  if (wide) body = body + line(indent + 1, same("acc := lw['" + std::string(1, between(0, 1) ? 'A' : 'B') + "'][" +
                                               std::to_string(between(1, 248)) + "];"));
  body = body + statementSequence(indent + 1, between(2, 6));
  if (r.recursive) {
    Twin call = same(r.name + "(d - 1");
    for (std::size_t i = 1; i < r.params.size(); ++i) {
      call = call + ", " + argumentFor(r.params[i], 1);
    }
    call = call + ")";
    if (r.function)
      body = body + pad(indent + 1) + ";\n" + line(indent + 1, "if d > 0 then acc := (acc + " + call + ") mod 1000");
    else
      body = body + pad(indent + 1) + ";\n" + line(indent + 1, "if d > 0 then " + call);
  }
  if (r.function) body = body + pad(indent + 1) + ";\n" + line(indent + 1, same(r.name) + " := " +
                                                                  valueOf(r.result, 2));
  if (ctx.endLabel) body = body + line(indent + 1, same(";")) + line(indent, same("9:"));
  long cost = ctx.cost * (r.recursive ? 5 : 1);
  r.stack = ctx.frame * (r.recursive ? 3 : 1) + ctx.calleeStack;
  bool endLabel = ctx.endLabel;
  ctx = saved;
  r.cost = cost + 1;

  Twin s = line(indent, heading(r));
  if (endLabel) s = s + line(indent, same("label 9;"));
  s = s + line(indent, same("var"));
  for (const auto& [name, type] : locals) s = s + line(indent + 1, same(name + ": " + type->name + ";"));
  s = s + bodyVariables(indent + 1, !pure) + nested;
  return s + line(indent, same("begin")) + body + line(indent, same("end;"));
}

}  // namespace randprog
