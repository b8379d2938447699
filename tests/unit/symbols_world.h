// A fresh symbol world for in-process tests: empty pools and symbol table,
// zero message counters, and OUTPUT and the assembler file writing into
// scratch files that a test can read back.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "asmout/framework.h"
#include "diagnostics/errortable.h"
#include "diagnostics/report.h"
#include "driver/driver.h"
#include "pools/pools.h"
#include "process.h"
#include "runtime/textfile.h"
#include "symbols/symtab.h"

namespace symtest {

using namespace tolvane;

// An identifier made and entered at the current level, on the scope list.
inline Identifier* declare(std::string_view name, IdClass idClass, Structure* type = nullptr) {
  Identifier* ident = newScopeIdentifier(name, idClass, type);
  enterIdentifier(ident);
  return ident;
}

class SymbolWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    ioResult = 0;
    initPools();
    initSymbolTable();
    currentLevel = 0;
    currentArea = areaExternal;
    debugOutput = false;
    altSyntax = false;
    warningCount = errorCount = fatalCount = 0;
    anyMessage = false;
    for (auto& text : messageTable) text.reset();
    severityLabel = {CountedString<12>("Warning"), CountedString<12>("Syntax error"),
                     CountedString<12>("Fatal error")};
    openScratch(OUTPUT, "output.txt");
    openScratch(assemblerFile, "out.asm");
    initSegments();
  }

  void TearDown() override {
    ioResult = 0;
    closeFile(OUTPUT);
    closeFile(assemblerFile);
    ioResult = 0;
  }

  // Everything written to OUTPUT so far.
  std::string output() { return contents(OUTPUT, "output.txt"); }
  std::string assembler() { return contents(assemblerFile, "out.asm"); }

  testsupport::TempDir dir;

 private:
  void openScratch(TextFile& f, const std::string& name) {
    assignFile(f, dir.file(name));
    rewriteFile(f);
    ASSERT_EQ(ioResult, 0);
  }
  std::string contents(TextFile& f, const std::string& name) {
    flushFile(f);
    return dir.read(name);
  }
};

}  // namespace symtest
