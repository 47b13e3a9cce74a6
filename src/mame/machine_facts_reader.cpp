#include "mame/machine_facts_reader.h"

#include <expat.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <new>

namespace quorvist {

namespace {

// The element depths of MAME's document: the root, its machines, their
// parts, and the controls inside a machine's input.
constexpr int kRootDepth = 0;
constexpr int kMachineDepth = 1;
constexpr int kPartDepth = 2;
constexpr int kControlDepth = 3;
// Text kept of a description, year or manufacturer at most (MAME's longest
// is far shorter): a document of one endless description costs no more.
constexpr std::size_t kLongestText = 1024;
// The piece handed to expat at a time, within its int lengths.
constexpr std::size_t kLargestPiece = 1 << 30;

bool is(const XML_Char* name, const char* wanted) { return std::strcmp(name, wanted) == 0; }

// The value of the attribute, or nothing when it is not given.
const XML_Char* attribute(const XML_Char** attributes, const char* wanted) {
  for (; attributes[0] != nullptr; attributes += 2) {
    if (is(attributes[0], wanted)) return attributes[1];
  }
  return nullptr;
}

bool isYes(const XML_Char* value) { return value != nullptr && is(value, "yes"); }

// A whole unsigned number, at most `largest`; 0 for anything else.
template <typename Number>
Number numberOf(const XML_Char* value, Number largest = std::numeric_limits<Number>::max()) {
  if (value == nullptr) return 0;
  const char* end = value + std::strlen(value);
  unsigned long parsed = 0;
  const auto [stop, error] = std::from_chars(value, end, parsed);
  if (error == std::errc::result_out_of_range && stop == end) return largest;
  if (error != std::errc() || stop != end) return 0;
  return static_cast<Number>(std::min<unsigned long>(parsed, largest));
}

DriverStatus driverStatusOf(const XML_Char* value) {
  if (value == nullptr) return DriverStatus::unknown;
  if (is(value, "good")) return DriverStatus::good;
  if (is(value, "imperfect")) return DriverStatus::imperfect;
  if (is(value, "preliminary")) return DriverStatus::preliminary;
  return DriverStatus::unknown;
}

SaveState saveStateOf(const XML_Char* value) {
  if (value == nullptr) return SaveState::unknown;
  if (is(value, "supported")) return SaveState::supported;
  if (is(value, "unsupported")) return SaveState::unsupported;
  return SaveState::unknown;
}

// A screen's rotation in degrees; a screen that gives none or an odd one
// stands upright.
std::uint16_t rotationOf(const XML_Char* value) {
  const auto degrees = numberOf<std::uint16_t>(value);
  return degrees % 90 == 0 && degrees < 360 ? degrees : 0;
}

std::string text(const XML_Char* value) { return value == nullptr ? std::string() : std::string(value); }

// Appends as much of `more` as fits within kLongestText, never cutting a
// UTF-8 character in two.
void appendLimited(std::string& text, std::string_view more) {
  if (text.size() >= kLongestText) return;
  if (more.size() > kLongestText - text.size()) {
    std::size_t cut = kLongestText - text.size();
    while (cut > 0 && (static_cast<unsigned char>(more[cut]) & 0xC0) == 0x80) --cut;
    more = more.substr(0, cut);
  }
  text.append(more);
}

}  // namespace

struct MachineFactsReader::State {
  XML_Parser parser = nullptr;
  MachineFactsTable::Builder builder;
  MachineEntry machine;
  int depth = 0;  // elements open around the one being read
  bool inMachine = false;
  bool inInput = false;
  std::string* captured = nullptr;  // the text being read, inside its element
  std::size_t machinesRead = 0;
  bool spent = false;
  std::string failure;

  void fail(std::string why) {
    if (failure.empty()) failure = std::move(why);
    XML_StopParser(parser, XML_FALSE);
  }

  void startMachine(const XML_Char** attributes) {
    machine = MachineEntry{};
    inMachine = true;
    machine.name = text(attribute(attributes, "name"));
    machine.sourceFile = text(attribute(attributes, "sourcefile"));
    machine.cloneOf = text(attribute(attributes, "cloneof"));
    machine.romOf = text(attribute(attributes, "romof"));
    machine.isBios = isYes(attribute(attributes, "isbios"));
    machine.isDevice = isYes(attribute(attributes, "isdevice"));
    machine.isMechanical = isYes(attribute(attributes, "ismechanical"));
    const XML_Char* runnable = attribute(attributes, "runnable");
    machine.runnable = runnable == nullptr || !is(runnable, "no");
  }

  void startPart(const XML_Char* name, const XML_Char** attributes) {
    if (is(name, "rom")) {
      const XML_Char* status = attribute(attributes, "status");
      if (status == nullptr || !is(status, "nodump")) machine.hasRoms = true;
    } else if (is(name, "disk")) {
      const XML_Char* status = attribute(attributes, "status");
      if (!isYes(attribute(attributes, "optional")) && (status == nullptr || !is(status, "nodump"))) {
        machine.needsChd = true;
      }
    } else if (is(name, "display")) {
      if (machine.screens == 0) machine.rotation = rotationOf(attribute(attributes, "rotate"));
      if (machine.screens < std::numeric_limits<std::uint8_t>::max()) ++machine.screens;
    } else if (is(name, "input")) {
      inInput = true;
      machine.players = numberOf<std::uint8_t>(attribute(attributes, "players"));
      machine.coins = numberOf<std::uint8_t>(attribute(attributes, "coins"));
    } else if (is(name, "driver")) {
      machine.status = driverStatusOf(attribute(attributes, "status"));
      machine.emulation = driverStatusOf(attribute(attributes, "emulation"));
      machine.saveState = saveStateOf(attribute(attributes, "savestate"));
    } else if (is(name, "description")) {
      capture(machine.description);
    } else if (is(name, "year")) {
      capture(machine.year);
    } else if (is(name, "manufacturer")) {
      capture(machine.manufacturer);
    }
  }

  void capture(std::string& field) {
    field.clear();
    captured = &field;
  }

  // The players' controls of one kind count once.
  void addControl(const XML_Char** attributes) {
    MachineControl control{text(attribute(attributes, "type")), text(attribute(attributes, "ways")),
                           numberOf<std::uint16_t>(attribute(attributes, "buttons"))};
    if (std::find(machine.controls.begin(), machine.controls.end(), control) == machine.controls.end()) {
      machine.controls.push_back(std::move(control));
    }
  }

  void start(const XML_Char* name, const XML_Char** attributes) {
    if (depth == kRootDepth) {
      if (!is(name, "mame")) fail(std::string("the document's root is <") + name + ">, not <mame>");
      if (const XML_Char* build = attribute(attributes, "build")) builder.setBuild(build);
    } else if (depth == kMachineDepth) {
      if (is(name, "machine")) startMachine(attributes);
    } else if (depth == kPartDepth) {
      if (inMachine) startPart(name, attributes);
    } else if (depth == kControlDepth) {
      if (inInput && is(name, "control")) addControl(attributes);
    }
    ++depth;
  }

  void end() {
    --depth;
    if (depth == kPartDepth) {
      captured = nullptr;
      inInput = false;
    } else if (depth == kMachineDepth && inMachine) {
      inMachine = false;
      ++machinesRead;
      builder.add(machine);
    }
  }

  void characters(std::string_view data) {
    if (captured != nullptr && depth == kPartDepth + 1) appendLimited(*captured, data);
  }
};

namespace {

using State = MachineFactsReader::State;

void XMLCALL onStart(void* state, const XML_Char* name, const XML_Char** attributes) {
  static_cast<State*>(state)->start(name, attributes);
}

void XMLCALL onEnd(void* state, const XML_Char*) { static_cast<State*>(state)->end(); }

void XMLCALL onCharacters(void* state, const XML_Char* data, int length) {
  static_cast<State*>(state)->characters(std::string_view(data, static_cast<std::size_t>(length)));
}

// MAME declares no entities: a document that does is not its output, and
// entities of its own are how a document grows without bound.
void XMLCALL onEntity(void* state, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                      const XML_Char*, const XML_Char*, const XML_Char*) {
  static_cast<State*>(state)->fail("the document declares an entity");
}

}  // namespace

MachineFactsReader::MachineFactsReader() : state_(std::make_unique<State>()) {
  state_->parser = XML_ParserCreate("UTF-8");
  if (state_->parser == nullptr) throw std::bad_alloc();
  XML_SetUserData(state_->parser, state_.get());
  XML_SetElementHandler(state_->parser, onStart, onEnd);
  XML_SetCharacterDataHandler(state_->parser, onCharacters);
  XML_SetEntityDeclHandler(state_->parser, onEntity);
}

MachineFactsReader::~MachineFactsReader() { XML_ParserFree(state_->parser); }

bool MachineFactsReader::feed(std::string_view bytes) {
  if (state_->spent || !state_->failure.empty()) return false;
  do {
    const std::string_view piece = bytes.substr(0, kLargestPiece);
    bytes.remove_prefix(piece.size());
    if (XML_Parse(state_->parser, piece.data(), static_cast<int>(piece.size()), XML_FALSE) != XML_STATUS_OK) {
      state_->fail(std::string("not well-formed XML: ") + XML_ErrorString(XML_GetErrorCode(state_->parser)) +
                   " at line " + std::to_string(XML_GetCurrentLineNumber(state_->parser)));
      return false;
    }
  } while (!bytes.empty());
  return true;
}

std::optional<MachineFactsTable> MachineFactsReader::finish() {
  if (state_->spent || !state_->failure.empty()) return std::nullopt;
  state_->spent = true;
  if (XML_Parse(state_->parser, nullptr, 0, XML_TRUE) != XML_STATUS_OK) {
    state_->fail(std::string("the document ends early: ") +
                 XML_ErrorString(XML_GetErrorCode(state_->parser)));
    return std::nullopt;
  }
  if (!state_->failure.empty()) return std::nullopt;
  return std::move(state_->builder).build();
}

std::size_t MachineFactsReader::machinesRead() const { return state_->machinesRead; }

const std::string& MachineFactsReader::failure() const { return state_->failure; }

}  // namespace quorvist
