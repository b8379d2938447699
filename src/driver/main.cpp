#include "driver/driver.h"

int main(int argc, char** argv) { return tolvane::runCompiler(argc, argv); }
