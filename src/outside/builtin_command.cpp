/*
 * Finds the built-in function for a DOS command name and holds helpers for such functions:
 * splitting arguments, looking up operands, guarding changes, reading filter input and reporting
 * errors. splitArguments comes first, since the operand and filter helpers work on its result.
 * Messages go to the context's output as lines.
 */
#include "outside/builtin_command.h"

#include <array>

#include "console/dos_path.h"
#include "console/text_ops.h"
#include "outside/text_lines.h"

namespace quorvist {

namespace {

// Names are compared whole, so aliases and the ".exe" form need rows of their own.
constexpr std::array<BuiltinCommand, 11> kBuiltins = {{
    {"copy", runCopy},
    {"del", runDel},
    {"erase", runDel},
    {"deltree", runDeltree},
    {"dir", runDir},
    {"md", runMd},
    {"mkdir", runMd},
    {"more", runMore},
    {"pkunzip", runPkunzip},
    {"pkunzip.exe", runPkunzip},
    {"sort", runSort},
}};

}  // namespace

const BuiltinCommand* findBuiltin(std::string_view program) {
  const std::string wanted = upper(program);
  for (const BuiltinCommand& builtin : kBuiltins) {
    if (upper(builtin.name) == wanted) return &builtin;
  }
  return nullptr;
}

SplitArguments splitArguments(const Command& command) {
  SplitArguments split;
  for (std::size_t index = 0; index < command.arguments.size(); ++index) {
    const std::string& argument = command.arguments[index];
    const bool literal = command.isLiteral(index);
    // A literal argument stays an operand even when it begins with "/"; its flag is pushed at the
    // same index, where operandEntries looks for it.
    if (literal || !argument.starts_with('/')) {
      split.operands.push_back(argument);
      split.literal.push_back(literal);
      continue;
    }
    // One argument can hold several switches: "/s/q" gives S and Q, while a lone "/" gives none.
    std::size_t start = 1;
    while (start <= argument.size()) {
      std::size_t end = argument.find('/', start);
      if (end == std::string::npos) end = argument.size();
      if (end > start) split.switches.push_back(upper(argument.substr(start, end - start)));
      start = end + 1;
    }
  }
  return split;
}

FoundEntries operandEntries(const SplitArguments& arguments, std::size_t index) {
  const std::string& operand = arguments.operands[index];
  return arguments.literal[index] ? findNamedEntry(operand) : findEntries(operand);
}

bool mayChange(BuiltinContext& context, std::string_view dosPath) {
  if (staysInCurrentDirectory(dosPath)) return true;
  context.output.line("Access denied");
  return false;
}

std::string filterInputName(const BuiltinContext& context, const SplitArguments& arguments) {
  // The command's own input name wins over an operand, and operands after the first are not looked
  // at.
  if (context.command.input.empty() && !arguments.operands.empty()) return arguments.operands.front();
  return context.command.input;
}

std::optional<std::string> filterInput(BuiltinContext& context, const SplitArguments& arguments) {
  const std::string name = filterInputName(context, arguments);
  // No name gives empty text, not nothing: nothing means the failure has already been reported.
  if (name.empty()) return std::string();
  auto text = readDosText(nativePath(name));
  if (!text) reportUnreadableInput(context, name);
  return text;
}

void reportUnreadableInput(BuiltinContext& context, std::string_view name) {
  context.output.line("File not found - " + std::string(name));
}

void reportInvalidSwitch(BuiltinContext& context, std::string_view switchName) {
  context.output.line("Invalid switch - /" + std::string(switchName));
}

}  // namespace quorvist
