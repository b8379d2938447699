// The top of the parser: the compilation unit (program or unit), the
// interfaces of used units and of the initialisation file, the declaration
// part of a block and the block's statement part with the code around it.
#pragma once

#include <string_view>

namespace tolvane {

void compileSource();
void compileProgram();
void programHeading();
void compileUnit();
// Reads the heading and interface part of the unit in the named file (".pas"
// added when the name has no "."). With checkName it is a unit named in a
// USES clause: its file is looked for in the directory of the source that
// names it, and the unit inside must carry that name.
void readUnitInterface(std::string_view name, bool checkName);
void declarationPart();
void usesClause();
void routineBlock();
void blockBody();

}  // namespace tolvane
