// Random terminating programs in the Pascal that tolvane's dialect and
// Free Pascal's TP mode share, written in both spellings side by side.
// One seed gives one program: its types, variables and routines, a unit it
// uses, and the text of each module twice (tolvane, fpc).
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace randprog {

// A piece of program text in both spellings.
struct Twin {
  std::string tv;  // tolvane's dialect
  std::string fp;  // fpc -Mtp
};
Twin same(const std::string& text);
Twin operator+(const Twin& a, const Twin& b);
Twin operator+(const Twin& a, const std::string& b);
Twin operator+(const std::string& a, const Twin& b);
Twin paren(const Twin& t);
// The text with every line longer than tolvane's 254 characters broken at
// blanks outside string literals.
std::string brokenLines(const std::string& text);
// abs of an integer (fpc is told it is one: abs of a byte expression is ambiguous there).
Twin absOf(const Twin& e);
// abs(e mod n): 0 .. n-1.
Twin residueOf(const Twin& e, const Twin& n);

// The patterns of known compiler faults that a run can leave out (--avoid).
enum class Pattern { CondValue, BigDisplacement, NestedStructParam, LongStringArg, Count };
bool avoided(Pattern p);
// What the program holds of the patterns, to tell why it fails.
void notePattern(Pattern p);
std::string notedPatterns();  // their names, one a line
bool patternByName(const std::string& name, Pattern& p);
const char* patternName(Pattern p);

// The generator's random source: a fixed algorithm, so that a seed gives the
// same program on every host.
void seedRandom(std::uint64_t seed);
int pick(int n);                // 0 .. n-1
int between(int lo, int hi);    // lo .. hi
bool chance(int percent);

enum class Kind { Int, Byte, Sub, Chr, Bool, Enum, Real, Str, Arr, Rec, Ptr };

struct Type {
  Kind kind = Kind::Int;
  std::string name;                 // the name written in declarations
  int lo = 0, hi = 0;               // Sub, Chr subrange bounds; Str capacity in hi; Arr index bounds
  const Type* index = nullptr;      // Arr: index type
  const Type* elem = nullptr;       // Arr: element type; Ptr: the record pointed to
  bool huge = false;                // Arr: HUGE in tolvane, a plain array for fpc
  std::vector<std::pair<std::string, const Type*>> fields;  // Rec
};

// The program's types (one table per program, made by makeTypes).
struct Types {
  const Type *integer, *byte, *sub, *chr, *boolean, *colour, *real, *ptr, *rec;
  std::vector<const Type*> strings;     // string types of several capacities
  std::vector<const Type*> arrays;      // array types of several shapes
  std::vector<std::string> colourNames; // the enumeration's constants
};
extern Types types;
void makeTypes();
void addHugeArray();
Twin typeDeclarations();
bool scalarKind(Kind k);
int sizeOf(const Type* t);  // bytes of a variable of t (a HUGE array: 0, it is never on the stack)

struct Var {
  std::string name;   // the same in both spellings; for a field inside WITH, the bare field name
  const Type* type;
  bool writable;      // may be assigned
  int level;          // nesting level of the routine that owns it (0: global, or the unit)
  bool structParam;   // a value parameter of a structured type
};

struct Param {
  std::string name;
  const Type* type;
  bool byRef;
};

// A user routine: procedures may do anything; functions only compute from
// their parameters and what they see, and assign nothing but their own locals.
struct Routine {
  std::string name;
  bool function = false;
  const Type* result = nullptr;
  std::vector<Param> params;
  bool recursive = false;     // first parameter is the depth, which every self-call lowers
  int level = 1;              // nesting level of its body
  long cost = 1;              // estimated steps of one call
  long stack = 0;             // estimated bytes of stack a call takes, with what it calls
};

// What the statement and expression generators know about the place they write at.
struct Context {
  std::vector<Var> vars;            // visible variables, innermost last
  std::vector<Routine*> callable;   // routines that may be called here
  Routine* self = nullptr;          // the routine being written (nullptr: main program or unit start)
  bool pure = false;                // inside a function: assign only own locals
  int level = 0;                    // nesting level of the body being written
  int loops = 0;                    // enclosing loops of this body
  int depth = 0;                    // statement nesting
  long multiplier = 1;              // how often the current statement runs per call of the body
  long cost = 0;                    // steps so far
  long budget = 0;                  // steps allowed
  long frame = 0;                   // estimated frame of the body: locals and temporaries
  long calleeStack = 0;             // the deepest stack of a routine called here
  bool endLabel = false;            // a GOTO to the body's end label was written
  bool mainExit = false;            // a GOTO may leave for the main program's last statements
};
extern Context ctx;

// Expressions (the bound is the largest magnitude the value can have).
struct IntExpr {
  Twin text;
  int bound;
  bool wide = true;  // certainly of type integer (tolvane's ABS takes no byte)
};
struct RealExpr {
  Twin text;
  double bound;
  int scale;  // the value is a multiple of 2^-scale
  bool integral = false;  // of type integer: its operators work on 16 bits
};
struct StrExpr {
  Twin text;
  int maxLength;
};
IntExpr intExpr(int depth);
IntExpr boundedInt(int limit, int depth);  // |value| <= limit
Twin boolExpr(int depth);
Twin charExpr(int depth);
Twin enumExpr();
RealExpr realExpr(int depth);
StrExpr strExpr(int depth, int capacity);
Twin valueOf(const Type* t, int depth);  // any value that fits a variable of t
Twin argumentFor(const Param& p, int depth);
// The programs run on tolvane's stack of 8 KiB, which nothing guards: a
// call is written only while the callee's stack and the caller's frame so
// far stay within 3000 bytes (in the main program 4000), so that no chain
// of calls overflows it (string temporaries take 257 bytes of a frame; a
// body whose frame has reached frameLimit makes no more of them).
constexpr long frameLimit = 3000;
bool stackAllows(const Routine* r);
// A function of that result kind that the budget still allows (now and then).
bool pickFunction(Kind k, Routine*& r);
Twin callOf(Routine* r, int depth);
Twin designator(const Type* wanted, bool forWriting);
bool hasDesignator(const Type* wanted, bool forWriting);
Twin indexValue(const Type* index);
bool anyDesignator(Twin& text, const Type*& type);

// Statements, written into the body text with the indentation given.
Twin statement(int indent);
Twin statementSequence(int indent, int count);
Twin writeStatement(int indent);
Twin line(int indent, const Twin& text);
void resetStatements();

// Routines and the whole program.
struct Module {
  std::string name;   // file name without .pas
  Twin text;
};
std::vector<Module> generateProgram(std::uint64_t seed);
std::string freshName(const std::string& stem);
void resetRoutines();
// A routine of the given nesting level, with its parameters.
Routine* newRoutine(int level, bool function);
// Its whole declaration; outer is what its body sees of the enclosing
// scopes, callable the routines it may call; mainExit allows the GOTO to
// the main program's end.
Twin routineDeclaration(Routine& r, int indent, std::vector<Var> outer, std::vector<Routine*> callable,
                        bool mainExit);

}  // namespace randprog
