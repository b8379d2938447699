// The whole program: globals of every type, set at the start; a unit with
// variables and routines of its own (for some seeds); the routines; the
// main statements; and at the end every global written out and the exit
// code. The end is label 99, which a procedure may reach with a GOTO out of
// all routines; fpc, which cannot jump out of a routine, calls a procedure
// that writes the same and halts.
#include "randprog.h"

namespace randprog {

namespace {

struct Global {
  std::string name;
  const Type* type;
};

// The loop variable of the given nesting level for an index type.
std::string indexVariable(const Type* index, int level) {
  std::string n = std::to_string(level);
  if (index->kind == Kind::Enum) return "ie" + n;
  if (index->kind == Kind::Chr) return "ic" + n;
  return "i" + n;
}

std::string bound(const Type* index, int v) {
  if (index->kind == Kind::Enum) return types.colourNames[static_cast<std::size_t>(v)];
  if (index->kind == Kind::Chr) return "'" + std::string(1, static_cast<char>(v)) + "'";
  return std::to_string(v);
}

Twin forEach(const Type* a, const std::string& v) {
  return same("for " + v + " := " + bound(a->index, a->lo) + " to " + bound(a->index, a->hi) + " do");
}

// Sets every scalar inside d (a designator of type t), with loops over arrays.
Twin initialise(const Twin& d, const Type* t, int indent, int level) {
  if (t->kind == Kind::Arr) {
    std::string v = indexVariable(t->index, level);
    // The values may use the index as an integer variable, which stays
    // within -1000..1000, but not the HUGE array's, which goes beyond.
    bool readable = std::max(std::abs(t->lo), std::abs(t->hi)) <= 1000;
    if (readable) ctx.vars.push_back({v, t->index->kind == Kind::Sub ? types.integer : t->index, false, 0, false});
    Twin s = line(indent, forEach(t, v)) + line(indent, same("begin")) +
             initialise(d + "[" + v + "]", t->elem, indent + 1, level + 1) + line(indent, same("end;"));
    if (readable) ctx.vars.pop_back();
    return s;
  }
  if (t->kind == Kind::Rec) {
    Twin s;
    for (const auto& f : t->fields) s = s + initialise(d + "." + f.first, f.second, indent, level);
    return s;
  }
  return line(indent, d + " := " + valueOf(t, 1) + ";");
}

// Writes every scalar inside d; a HUGE array is summed instead.
Twin dump(const Twin& d, const Type* t, int indent, int level) {
  if (t->kind == Kind::Arr) {
    std::string v = indexVariable(t->index, level);
    if (t->huge)
      return line(indent, same("dsum := 0;")) + line(indent, forEach(t, v)) +
             line(indent + 1, "dsum := (dsum + " + d + "[" + v + "]) mod 1000;") +
             line(indent, same("writeln('sum ', dsum);"));
    return line(indent, forEach(t, v)) + line(indent, same("begin")) +
           dump(d + "[" + v + "]", t->elem, indent + 1, level + 1) + line(indent, same("end;")) +
           line(indent, same("writeln;"));
  }
  if (t->kind == Kind::Rec) {
    Twin s;
    for (const auto& f : t->fields) s = s + dump(d + "." + f.first, f.second, indent, level);
    return s;
  }
  if (t->kind == Kind::Ptr) return dump(d + "^", t->elem, indent, level);
  if (t->kind == Kind::Real) return line(indent, "write(' ', " + d + " + 0.0:0:4);");
  if (t->kind == Kind::Enum) return line(indent, "write(' ', ord(" + d + "));");
  return line(indent, "write(' ', " + d + ");");
}

std::vector<Global> makeGlobals(bool huge) {
  std::vector<Global> g{{"g1", types.integer}, {"g2", types.integer}, {"g3", types.integer},
                        {"b1", types.byte},    {"s1", types.sub},     {"c1", types.chr},
                        {"c2", types.chr},     {"z1", types.boolean}, {"z2", types.boolean},
                        {"e1", types.colour},  {"x1", types.real},    {"x2", types.real},
                        {"r1", types.rec},     {"r2", types.rec}};
  for (const Type* s : types.strings) g.push_back({"t" + s->name.substr(3), s});
  for (const Type* a : types.arrays)
    if (!a->huge || huge) g.push_back({"v" + a->name, a});
  return g;
}

Twin varSection(const std::vector<Global>& g, int indent) {
  Twin s = same("var\n");
  for (const Global& v : g) s = s + line(indent, same(v.name + ": " + v.type->name + ";"));
  return s;
}

// The unit's variables: one of each array type too, from which the locals
// of the unit's routines are set.
std::vector<Global> unitGlobals() {
  std::vector<Global> g{{"u1", types.integer}, {"u2", types.chr}, {"u3", types.strings[1]}, {"ur", types.rec}};
  for (const Type* a : types.arrays)
    if (!a->huge) g.push_back({"u" + a->name, a});
  return g;
}

// The unit: all types, some variables, and routines that see only those.
Module makeUnit(std::vector<Var>& visible, std::vector<Routine*>& callable) {
  std::vector<Global> g = unitGlobals();
  std::vector<Var> own;
  for (const Global& v : g) own.push_back({v.name, v.type, true, 0, false});
  Twin iface = same("unit ua;\ninterface\n") + typeDeclarations() + varSection(g, 1);
  Twin impl = same("implementation\n");
  std::vector<Routine*> mine;
  int n = between(1, 3);
  for (int i = 0; i < n; ++i) {
    Routine* r = newRoutine(1, chance(40));
    Twin decl = routineDeclaration(*r, 0, own, mine, false);
    impl = impl + decl + "\n";
    iface = iface + same(decl.tv.substr(0, decl.tv.find('\n') + 1));
    mine.push_back(r);
  }
  visible.insert(visible.end(), own.begin(), own.end());
  callable.insert(callable.end(), mine.begin(), mine.end());
  return {"ua", iface + impl + "end.\n"};
}

}  // namespace

std::vector<Module> generateProgram(std::uint64_t seed) {
  seedRandom(seed);
  resetRoutines();
  resetStatements();
  makeTypes();
  bool huge = chance(30);
  if (huge) addHugeArray();
  bool unit = chance(40);

  std::vector<Module> modules;
  std::vector<Var> visible;
  std::vector<Routine*> callable;
  if (unit) modules.push_back(makeUnit(visible, callable));

  std::vector<Global> g = makeGlobals(huge);
  std::vector<Global> all = unit ? unitGlobals() : std::vector<Global>{};
  all.insert(all.end(), g.begin(), g.end());
  all.push_back({"p1", types.ptr});
  all.push_back({"p2", types.ptr});

  // Main's start: every global set, each becoming visible once it is.
  ctx = Context{};
  ctx.budget = 1 << 30;
  Twin init = line(1, same("new(p1);")) + line(1, same("new(p2);"));
  for (const Global& v : all) {
    if (v.type->kind == Kind::Ptr) continue;
    init = init + initialise(same(v.name), v.type, 1, 1);
    ctx.vars.push_back({v.name, v.type, true, 0, false});
  }
  init = init + initialise(same("p1^"), types.rec, 1, 1) + initialise(same("p2^"), types.rec, 1, 1);
  ctx.vars.push_back({"p1", types.ptr, true, 0, false});
  ctx.vars.push_back({"p2", types.ptr, true, 0, false});
  if (chance(30)) init = init + line(1, same("p2 := p1;"));
  visible = ctx.vars;
  long initFrame = ctx.frame;  // the main program's start and body share one frame

  Twin decls;
  int n = between(2, 6);
  for (int i = 0; i < n; ++i) {
    Routine* r = newRoutine(1, chance(40));
    decls = decls + routineDeclaration(*r, 0, visible, callable, true) + "\n";
    callable.push_back(r);
  }

  Twin final;
  for (const Global& v : all) final = final + dump(same(v.name), v.type, 1, 1);
  final = final + line(1, same("writeln;")) + line(1, same("writeln(p1 = p2);")) +
          line(1, same("halt(abs(g1 + g2) mod 100)"));

  ctx = Context{};
  ctx.vars = visible;
  ctx.callable = callable;
  ctx.budget = 3000;
  ctx.frame = initFrame;
  ctx.mainExit = true;
  Twin body = statementSequence(1, between(4, 12));

  Twin prog = same("program randprog(output);\n");
  if (unit) prog = prog + "uses ua;\n";
  prog = prog + Twin{"label 9, 99;\n", "label 9;\n"};
  if (!unit) prog = prog + typeDeclarations();
  prog = prog + varSection(g, 1) + "  p1, p2: prec;\n  dsum: integer;\n" +
         "  i1, i2, i3: integer;\n  ic1, ic2, ic3: char;\n  ie1, ie2, ie3: colour;\n" +
         "  k1, k2, k3, k4, w1, w2, w3, w4: integer;\n  ce1, ce2, ce3, ce4: colour;\n  cc1, cc2, cc3, cc4: char;\n" +
         "  pt: prec;\n";
  prog = prog + Twin{"", "procedure finish;\nbegin\n" + final.fp + "end;\n"};
  prog = prog + decls + "begin\n" + init + body + ";\n9:\n" + Twin{";\n99:\n" + final.tv, "  finish\n"} + "end.\n";
  modules.push_back({"r" + std::to_string(seed), prog});
  return modules;
}

}  // namespace randprog
