#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "outside/command.h"
#include "outside/command_output.h"
#include "outside/dos_file_pattern.h"

namespace quorvist {

class Console;

/// What a built-in utility works with: its command (arguments, "<" input),
/// where its output goes, and the directory readings that dir may reuse
/// (none: every listing reads its directory).
struct BuiltinContext {
  const Command& command;
  CommandOutput& output;
  Console& console;
  DirectoryReadings* readings = nullptr;
};

/// One built-in utility of the interpreter.
struct BuiltinCommand {
  std::string_view name;  ///< lower case; matched with letter case ignored
  void (*run)(BuiltinContext&);
};

/// The utility of that name (letter case ignored), or nullptr.
const BuiltinCommand* findBuiltin(std::string_view program);

/// A command's arguments sorted into switches and the rest. A switch
/// begins with '/'; several may stand in one argument ("/b/o:n"). Switches
/// are upper-cased and kept without their '/'. A literal argument is
/// always an operand.
struct SplitArguments {
  std::vector<std::string> switches;
  std::vector<std::string> operands;
  std::vector<bool> literal;  ///< per operand: a name to be taken exactly
};
SplitArguments splitArguments(const Command& command);

/// The entries that operand `index` names: the one entry a literal operand
/// names (findNamedEntry), else what its pattern matches (findEntries).
FoundEntries operandEntries(const SplitArguments& arguments, std::size_t index);

/// True when the utility may write or delete at the DOS path: it stays in
/// the current directory. Otherwise "Access denied" goes to the output.
bool mayChange(BuiltinContext& context, std::string_view dosPath);

/// The file a filter (sort, more) reads: the "<" input, else the file the
/// first operand names; empty for nothing to read.
std::string filterInputName(const BuiltinContext& context, const SplitArguments& arguments);
/// The text a filter works on: that file's, or empty when there is none.
/// Nothing, after reportUnreadableInput, when the file cannot be read.
std::optional<std::string> filterInput(BuiltinContext& context, const SplitArguments& arguments);
/// The DOS message for a filter's input that cannot be read.
void reportUnreadableInput(BuiltinContext& context, std::string_view name);

/// Reports a switch the utility does not know, as DOS does.
void reportInvalidSwitch(BuiltinContext& context, std::string_view switchName);

void runDir(BuiltinContext& context);
void runCopy(BuiltinContext& context);
void runDel(BuiltinContext& context);
void runMd(BuiltinContext& context);
void runDeltree(BuiltinContext& context);
void runSort(BuiltinContext& context);
void runMore(BuiltinContext& context);
void runPkunzip(BuiltinContext& context);

}  // namespace quorvist
