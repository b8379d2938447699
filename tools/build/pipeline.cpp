#include "pipeline.h"

#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <system_error>

#include "child.h"
#include "encoding.h"
#include "fingerprint.h"
#include "jobs.h"
#include "lock.h"
#include "overflow.h"
#include "project.h"
#include "record.h"
#include "staging.h"

namespace tolvane::build {

namespace {

// The tools, TOLVANE.LIB and TOLVANE.INI, all beside tolvane-build itself.
struct Toolchain {
  fs::path compiler, assembler, linker, runner, library, initFile;
};

fs::path ownDirectory() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path(".") : self.parent_path();
}

Toolchain findToolchain() {
  fs::path dir = ownDirectory();
  return {dir / "tolvane", dir / "tolvane-asm", dir / "tolvane-link", dir / "tolvane-run",
          dir / "TOLVANE.LIB", dir / "TOLVANE.INI"};
}

// Shows the compiler's messages, in UTF-8 when the locale asks for it.
class MessageDisplay : public OutputFilter {
 public:
  explicit MessageDisplay(bool utf8) : utf8_(utf8) {}
  std::string feed(std::string_view bytes) override {
    return utf8_ ? converter_.feed(bytes) : std::string(bytes);
  }
  std::string finish() override { return utf8_ ? converter_.finish() : std::string(); }

 private:
  bool utf8_;
  DisplayConverter converter_;
};

// A relative file name as the compiler's argument: one that starts with "-"
// would be an option (the compiler takes every "-" word for one, and a
// "-J.pas" alone leaves it without a source, reading standard input), so it
// is written "./-J.pas".
std::string asArgument(const std::string& name) { return name.starts_with('-') ? "./" + name : name; }

// The modification time, or nothing for a missing file.
std::optional<fs::file_time_type> modified(const fs::path& path) {
  std::error_code ec;
  fs::file_time_type t = fs::last_write_time(path, ec);
  if (ec) return std::nullopt;
  return t;
}

class Pipeline {
 public:
  Pipeline(const BuildOptions& options, Project& project)
      : options_(options),
        project_(project),
        tools_(findToolchain()),
        utf8_(localeIsUtf8()),
        fingerprints_(interfaceFingerprints(project)) {
    outDir_ = options.outDir.empty() ? project.directory : fs::absolute(options.outDir).lexically_normal();
    const Module& program = project.modules[0];
    // Absolute, as every path given to a tool, so that no name is taken for an option.
    executable_ = options.executable.empty() ? outDir_ / (program.stem + ".exe")
                                             : fs::absolute(options.executable);
    executableShown_ = options.executable.empty() ? shownOut(program.stem + ".exe") : options.executable;
  }

  int run() {
    std::error_code ec;
    fs::create_directories(outDir_, ec);
    if (ec) return fail("cannot make the directory " + options_.outDir + ": " + ec.message());
    fs::create_directories(executable_.parent_path(), ec);
    if (ec) return fail("cannot make the directory of " + executableShown_ + ": " + ec.message());
    if (int code = buildLocked()) return code;
    if (project_.modules[0].unit) return unitBuilt();
    return options_.run ? runProgram() : 0;
  }

 private:
  // Compiles and links with the output directories locked; the program runs
  // after, from its executable, which the linker replaces by a rename.
  int buildLocked() {
    DirectoryLocks locks;
    if (!locks.acquire({outDir_, executable_.parent_path()})) return 128 + stopSignal();
    if (int code = compileModules()) return code;
    if (project_.modules[0].unit || linked()) return 0;
    return link();
  }

  // A unit given as the program: it is compiled with the units it uses, and
  // that is all; asked to run, the build fails.
  int unitBuilt() const {
    const std::string& shown = project_.modules[0].source.shown;
    if (options_.run) return fail(shown + " is a unit: it has no program to link or run");
    std::cerr << "tolvane-build: " << shown << " is a unit: compiled with the units it uses, nothing to link\n";
    return 0;
  }

  // Every module that is out of date, compiled and assembled, up to -j of
  // them at a time (each compilation reads the units it uses from their
  // sources), their messages shown in the order of compileOrder. A
  // temporary directory of converted sources is gone again before the link.
  int compileModules() {
    CompileDirectory directory;
    if (!directory.prepare(project_)) return 1;
    std::vector<Job> jobs;
    for (std::size_t m : compileOrder(project_)) {
      if (!upToDate(m)) jobs.push_back(moduleJob(m, directory.path().string()));
    }
    return runJobs(jobs, options_.jobs);
  }

  // A module's record is written when it has been compiled and assembled.
  Job moduleJob(std::size_t m, const std::string& directory) {
    return {{compileStep(m, directory), assembleStep(m)}, [this, m] { forget(objectOf(m)); },
            [this, m] { record(objectOf(m), recordOf(m)); }};
  }

  fs::path objectOf(std::size_t m) const { return outDir_ / (project_.modules[m].stem + ".obj"); }
  fs::path asmOf(std::size_t m) const { return outDir_ / (project_.modules[m].stem + ".asm"); }

  // A file of the output directory by the name the user would write.
  std::string shownOut(const std::string& name) const {
    if (!options_.outDir.empty()) return (fs::path(options_.outDir) / name).string();
    std::string dir = fs::path(options_.program).parent_path().string();
    return dir.empty() ? name : dir + "/" + name;
  }

  int fail(const std::string& message) const {
    std::cerr << "tolvane-build: error: " << message << "\n";
    return 1;
  }

  static std::string pathLine(const char* what, const fs::path& path) {
    std::error_code ec;
    return std::string(what) + " " + fs::weakly_canonical(path, ec).string() + "\n";
  }

  // What made an object, as the record beside it keeps it: the options that
  // change what the compiler writes (-R implies -J), the source's path and
  // the compiler's, so that an object that another program's source of the
  // same name made in the same directory (or another installation's
  // compiler) is not taken for this one's, and the fingerprint of each unit
  // it uses: what the compilation read of it.
  std::string recordOf(std::size_t m) const {
    std::string letters = options_.compilerOptions;
    if (letters.find('R') != std::string::npos) std::erase(letters, 'J');
    std::string text = "options " + letters + "\n" + pathLine("source", project_.modules[m].source.path) +
                       pathLine("compiler", tools_.compiler) + pathLine("ini", tools_.initFile);
    for (std::size_t u : project_.modules[m].uses) {
      char hex[17];
      std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(fingerprints_[u]));
      text += "unit " + project_.modules[u].stem + " " + hex + "\n";
    }
    return text;
  }

  // What made the executable: the objects linked, in their order, and the
  // library.
  std::string linkRecord() const {
    std::string text = pathLine("library", tools_.library);
    for (std::size_t m = 0; m < project_.modules.size(); ++m) text += pathLine("object", objectOf(m));
    return text;
  }

  // The object is newer than the module's source, its include files, the
  // compiler and TOLVANE.INI, and its record is this build's: the units it
  // uses have the fingerprints they had (a change in a unit's
  // implementation alone compiles that unit only).
  bool upToDate(std::size_t m) const {
    std::optional<fs::file_time_type> object = modified(objectOf(m));
    if (!object || !recorded(objectOf(m), recordOf(m))) return false;
    auto older = [&](const fs::path& p) {
      std::optional<fs::file_time_type> t = modified(p);
      return t && *t < *object;
    };
    if (!older(tools_.compiler) || !older(tools_.initFile)) return false;
    const Module& module = project_.modules[m];
    if (!older(module.source.path)) return false;
    for (std::size_t i : module.includes) {
      if (!older(project_.includes[i].path)) return false;
    }
    return true;
  }

  // The line that -v shows before a step runs, or "".
  std::string commandLine(const std::vector<std::string>& argv, const std::string& directory) const {
    if (!options_.verbose) return "";
    std::ostringstream line;
    line << "tolvane-build:";
    for (const std::string& a : argv) line << " " << a;
    if (!directory.empty()) line << "   (in " << directory << ")";
    return line.str() + "\n";
  }

  // A step's exit code; a failure of the step `what` is named in `shown`.
  static int judged(const ChildOutcome& outcome, const std::string& tool, const std::string& what,
                    std::string& shown) {
    if (!outcome.started && stopSignal() != 0) return 128 + stopSignal();
    if (!outcome.started) {
      shown += "tolvane-build: error: cannot run " + tool + ": " + outcome.reason + "\n";
      return 127;
    }
    if (outcome.exitCode != 0 && !what.empty()) {
      shown += "tolvane-build: error: " + what + " failed ";
      if (outcome.signal != 0) shown += "(killed by signal " + std::to_string(outcome.signal) + ")\n";
      else shown += "(exit code " + std::to_string(outcome.exitCode) + ")\n";
    }
    return outcome.exitCode;
  }

  // Runs a step with our standard streams; a failure is named on standard
  // error and its code answered.
  int step(const std::vector<std::string>& argv, const std::string& what) {
    std::cerr << commandLine(argv, "");
    std::string shown;
    int code = judged(runChild(argv, ""), argv[0], what, shown);
    std::cerr << shown;
    return code;
  }

  Step compileStep(std::size_t m, const std::string& directory) const {
    const Module& module = project_.modules[m];
    std::vector<std::string> argv{tools_.compiler.string()};
    for (const std::string& o : compilerArguments(options_)) argv.push_back(o);
    argv.push_back("-O" + asmOf(m).string());
    argv.push_back(asArgument(module.source.compileName));
    std::string what = "compiling " + module.source.shown;
    return {commandLine(argv, directory), argv, directory, std::make_shared<MessageDisplay>(utf8_),
            [tool = argv[0], what](const ChildOutcome& outcome, std::string& after) {
              return judged(outcome, tool, what, after);
            }};
  }

  Step assembleStep(std::size_t m) const {
    std::vector<std::string> argv{tools_.assembler.string(), "-o", objectOf(m).string(), asmOf(m).string()};
    std::string what = "assembling " + shownOut(project_.modules[m].stem + ".asm");
    auto watch = std::make_shared<SegmentOverflowWatch>();
    return {commandLine(argv, ""), argv, "", watch,
            [this, m, watch, tool = argv[0], what](const ChildOutcome& outcome, std::string& after) {
              int code = judged(outcome, tool, what, after);
              if (code != 0 && watch->line() && watch->segment().ends_with("_TEXT"))
                after += overflowExplained(m, *watch->line());
              return code;
            }};
  }

  // The routine that took the code of a module past one segment, and the cure.
  std::string overflowExplained(std::size_t m, long line) const {
    const Module& module = project_.modules[m];
    std::string routine = routineAt(asmOf(m), line);
    std::string where = routine.empty() ? ""
                        : routine == module.name ? " in the statements of the main program"
                                                 : " in the routine " + routine;
    return "tolvane-build: error: " + module.source.shown + ": the code passes 64 KiB, the size of one code" +
           " segment," + where + "; split the " + (module.unit ? "unit" : "program") +
           " into units (each unit has a code segment of its own)\n";
  }

  // No object is newer than the executable, TOLVANE.LIB is older, and the
  // executable was linked from this build's objects. An object as old as
  // the executable counts as linked into it: the file system's clock moves
  // in ticks (a millisecond or more), so the link right after the last
  // compilation often gets the object's own time, and taking that for a
  // change would link again on every build.
  bool linked() const {
    std::optional<fs::file_time_type> exe = modified(executable_);
    if (!exe || !recorded(executable_, linkRecord())) return false;
    std::optional<fs::file_time_type> library = modified(tools_.library);
    if (!library || *library >= *exe) return false;
    for (std::size_t m = 0; m < project_.modules.size(); ++m) {
      std::optional<fs::file_time_type> object = modified(objectOf(m));
      if (!object || *object > *exe) return false;
    }
    return true;
  }

  int link() {
    forget(executable_);
    std::vector<std::string> argv{tools_.linker.string(), "-o", executable_.string()};
    for (std::size_t m = 0; m < project_.modules.size(); ++m) argv.push_back(objectOf(m).string());
    argv.push_back(tools_.library.string());
    int code = step(argv, "linking " + executableShown_);
    if (code == 0) record(executable_, linkRecord());
    return code;
  }

  int runProgram() {
    std::vector<std::string> argv{tools_.runner.string()};
    if (options_.debug) {
      // The sources stay in the program's directory and the symbol files go
      // to the output directory, wherever the program itself goes.
      argv.push_back("--debug");
      argv.push_back("--source-dir=" + project_.directory.string());
      if (outDir_ != project_.directory) argv.push_back("--source-dir=" + outDir_.string());
    }
    argv.push_back(executable_.string());
    argv.insert(argv.end(), options_.programArguments.begin(), options_.programArguments.end());
    return step(argv, "");
  }

  const BuildOptions& options_;
  Project& project_;
  Toolchain tools_;
  bool utf8_;  // the compiler's messages are shown in UTF-8
  std::vector<std::uint64_t> fingerprints_;  // of every module, by index
  fs::path outDir_, executable_;
  std::string executableShown_;
};

}  // namespace

int buildProgram(const BuildOptions& options) {
  std::optional<Project> project = readProject(options.program);
  if (!project) return 1;
  return Pipeline(options, *project).run();
}

}  // namespace tolvane::build
