#include "mame/machine_facts_reader.h"

#include <expat.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstring>
#include <deque>
#include <future>
#include <initializer_list>
#include <limits>
#include <new>
#include <thread>
#include <utility>
#include <vector>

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
// The piece handed to expat at a time: it copies each into a buffer of
// its own, which stays this small.
constexpr std::size_t kParsePiece = 1 << 16;
// Where MAME starts a machine: a fragment of the document may begin here.
constexpr std::string_view kMachineStart = "\n\t<machine ";
// What may wait for the start of a machine at most: a document without
// one, or with a machine this large, is not MAME's.
constexpr std::size_t kLargestPending = std::size_t{64} << 20;
// What arrives at a time beyond a fragment, room kept for it.
constexpr std::size_t kReadAhead = std::size_t{1} << 16;

bool is(const XML_Char* name, const char* wanted) { return std::strcmp(name, wanted) == 0; }

// The attributes an element gives itself: a default that a document's
// own DTD declares takes no part, so a fragment read without the DTD reads
// as the whole document does, and a missing attribute is MAME's default.
struct Attributes {
  const XML_Char** pairs;
  int count;  // names and values
};

// The value of the attribute, or nothing when it is not given.
const XML_Char* attribute(Attributes attributes, const char* wanted) {
  for (int i = 0; i + 1 < attributes.count; i += 2) {
    if (is(attributes.pairs[i], wanted)) return attributes.pairs[i + 1];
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

// What one parse of a fragment (or of a whole document) found.
struct Fragment {
  std::vector<MachineEntry> machines;
  std::size_t machinesRead = 0;  // machine elements, valid or not
  std::string build;
  std::string failure;
};

// MAME's document through one expat parser, its machines into a Fragment.
class FragmentParser {
 public:
  explicit FragmentParser(Fragment& out) : out_(out), parser_(XML_ParserCreate("UTF-8")) {
    if (parser_ == nullptr) throw std::bad_alloc();
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(parser_, onStart, onEnd);
    XML_SetCharacterDataHandler(parser_, onCharacters);
    XML_SetEntityDeclHandler(parser_, onEntity);
  }
  ~FragmentParser() { XML_ParserFree(parser_); }
  FragmentParser(const FragmentParser&) = delete;
  FragmentParser& operator=(const FragmentParser&) = delete;

  // The parts in turn, as one document.
  void parse(std::initializer_list<std::string_view> parts) {
    std::size_t left = parts.size();
    for (std::string_view text : parts) {
      --left;
      do {
        const std::string_view piece = text.substr(0, kParsePiece);
        text.remove_prefix(piece.size());
        const bool last = left == 0 && text.empty();
        if (XML_Parse(parser_, piece.data(), static_cast<int>(piece.size()), last) != XML_STATUS_OK) {
          fail(std::string("not well-formed XML: ") + XML_ErrorString(XML_GetErrorCode(parser_)) +
               " at line " + std::to_string(XML_GetCurrentLineNumber(parser_)));
          return;
        }
      } while (!text.empty());
    }
  }

 private:
  void fail(std::string why) {
    if (out_.failure.empty()) out_.failure = std::move(why);
    XML_StopParser(parser_, XML_FALSE);
  }

  void startMachine(Attributes attributes) {
    machine_ = MachineEntry{};
    inMachine_ = true;
    machine_.name = text(attribute(attributes, "name"));
    machine_.sourceFile = text(attribute(attributes, "sourcefile"));
    machine_.cloneOf = text(attribute(attributes, "cloneof"));
    machine_.romOf = text(attribute(attributes, "romof"));
    machine_.isBios = isYes(attribute(attributes, "isbios"));
    machine_.isDevice = isYes(attribute(attributes, "isdevice"));
    machine_.isMechanical = isYes(attribute(attributes, "ismechanical"));
    const XML_Char* runnable = attribute(attributes, "runnable");
    machine_.runnable = runnable == nullptr || !is(runnable, "no");
  }

  void startPart(const XML_Char* name, Attributes attributes) {
    if (is(name, "rom")) {
      const XML_Char* status = attribute(attributes, "status");
      if (status == nullptr || !is(status, "nodump")) machine_.hasRoms = true;
    } else if (is(name, "disk")) {
      const XML_Char* status = attribute(attributes, "status");
      if (!isYes(attribute(attributes, "optional")) && (status == nullptr || !is(status, "nodump"))) {
        machine_.needsChd = true;
      }
    } else if (is(name, "display")) {
      if (machine_.screens == 0) machine_.rotation = rotationOf(attribute(attributes, "rotate"));
      if (machine_.screens < std::numeric_limits<std::uint8_t>::max()) ++machine_.screens;
    } else if (is(name, "input")) {
      inInput_ = true;
      machine_.players = numberOf<std::uint8_t>(attribute(attributes, "players"));
      machine_.coins = numberOf<std::uint8_t>(attribute(attributes, "coins"));
    } else if (is(name, "driver")) {
      machine_.status = driverStatusOf(attribute(attributes, "status"));
      machine_.emulation = driverStatusOf(attribute(attributes, "emulation"));
      machine_.saveState = saveStateOf(attribute(attributes, "savestate"));
    } else if (is(name, "description")) {
      capture(machine_.description);
    } else if (is(name, "year")) {
      capture(machine_.year);
    } else if (is(name, "manufacturer")) {
      capture(machine_.manufacturer);
    }
  }

  void capture(std::string& field) {
    field.clear();
    captured_ = &field;
  }

  // The players' controls of one kind count once.
  void addControl(Attributes attributes) {
    MachineControl control{text(attribute(attributes, "type")), text(attribute(attributes, "ways")),
                           numberOf<std::uint16_t>(attribute(attributes, "buttons"))};
    if (std::find(machine_.controls.begin(), machine_.controls.end(), control) == machine_.controls.end()) {
      machine_.controls.push_back(std::move(control));
    }
  }

  void start(const XML_Char* name, const XML_Char** pairs) {
    const Attributes attributes{pairs, XML_GetSpecifiedAttributeCount(parser_)};
    if (depth_ == kRootDepth) {
      if (!is(name, "mame")) fail(std::string("the document's root is <") + name + ">, not <mame>");
      if (const XML_Char* build = attribute(attributes, "build")) out_.build = build;
    } else if (depth_ == kMachineDepth) {
      if (is(name, "machine")) startMachine(attributes);
    } else if (depth_ == kPartDepth) {
      if (inMachine_) startPart(name, attributes);
    } else if (depth_ == kControlDepth) {
      if (inInput_ && is(name, "control")) addControl(attributes);
    }
    ++depth_;
  }

  void end() {
    --depth_;
    if (depth_ == kPartDepth) {
      captured_ = nullptr;
      inInput_ = false;
    } else if (depth_ == kMachineDepth && inMachine_) {
      inMachine_ = false;
      ++out_.machinesRead;
      out_.machines.push_back(std::move(machine_));
    }
  }

  void characters(std::string_view data) {
    if (captured_ != nullptr && depth_ == kPartDepth + 1) appendLimited(*captured_, data);
  }

  static void XMLCALL onStart(void* self, const XML_Char* name, const XML_Char** attributes) {
    static_cast<FragmentParser*>(self)->start(name, attributes);
  }
  static void XMLCALL onEnd(void* self, const XML_Char*) { static_cast<FragmentParser*>(self)->end(); }
  static void XMLCALL onCharacters(void* self, const XML_Char* data, int length) {
    static_cast<FragmentParser*>(self)->characters(std::string_view(data, static_cast<std::size_t>(length)));
  }
  // MAME declares no entities: a document that does is not its output, and
  // entities of its own are how a document grows without bound.
  static void XMLCALL onEntity(void* self, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                               const XML_Char*, const XML_Char*, const XML_Char*) {
    static_cast<FragmentParser*>(self)->fail("the document declares an entity");
  }

  Fragment& out_;
  XML_Parser parser_;
  MachineEntry machine_;
  int depth_ = 0;  // elements open around the one being read
  bool inMachine_ = false;
  bool inInput_ = false;
  std::string* captured_ = nullptr;  // the text being read, inside its element
};

// A fragment's text, read inside "<mame>" when it does not open the
// document and inside "</mame>" when it does not close it.
Fragment parsed(const std::string& text, bool opens, bool closes) {
  Fragment fragment;
  FragmentParser(fragment).parse({opens ? "" : "<mame>", text, closes ? "" : "</mame>"});
  return fragment;
}

}  // namespace

// The document is cut where MAME starts a machine, and the fragments are
// read side by side, each through its own parser as a document of its own:
// the first as the document's beginning closed by "</mame>", every later
// one inside "<mame>" and "</mame>" (the last brings its own end). Each is
// then well-formed exactly when the document is, short of a machine's
// start where MAME writes none (in a comment, a CDATA section, inside a
// machine), which fails the document. The machines are taken into the
// table in the document's order.
struct MachineFactsReader::State {
  State(std::size_t size, std::size_t expectedMachines)
      : fragmentSize(std::max<std::size_t>(size, 1)),
        inFlightAtMost(std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4)) {
    builder.reserve(expectedMachines);
  }

  const std::size_t fragmentSize;
  const std::size_t inFlightAtMost;
  std::string pending;         // read, not yet in a fragment
  std::size_t searchedTo = 0;  // pending holds no machine start before this
  bool firstSent = false;
  std::deque<std::future<Fragment>> inFlight;
  MachineFactsTable::Builder builder;
  std::size_t machinesRead = 0;
  bool spent = false;
  std::string failure;

  void take(Fragment fragment) {
    machinesRead += fragment.machinesRead;
    if (!fragment.failure.empty()) {
      if (failure.empty()) failure = std::move(fragment.failure);
      return;
    }
    if (!fragment.build.empty()) builder.setBuild(fragment.build);
    if (!failure.empty()) return;
    for (const MachineEntry& machine : fragment.machines) builder.add(machine);
  }

  void takeOldest() {
    Fragment fragment = inFlight.front().get();
    inFlight.pop_front();
    take(std::move(fragment));
  }

  void send(std::string text, bool closes) {
    while (inFlight.size() >= inFlightAtMost) takeOldest();
    const bool opens = !firstSent;
    inFlight.push_back(std::async(
        std::launch::async, [text = std::move(text), opens, closes] { return parsed(text, opens, closes); }));
    firstSent = true;
  }

  // Sends every whole fragment that pending holds, each in the string it
  // was read into (a fragment is not copied again).
  void sendFragments() {
    while (pending.size() > fragmentSize) {
      const std::size_t from = std::max(searchedTo, fragmentSize);
      const std::size_t start = pending.find(kMachineStart, from);
      if (start == std::string::npos) {
        searchedTo = pending.size() - std::min(pending.size(), kMachineStart.size() - 1);
        return;
      }
      const std::size_t cut = start + 1;
      std::string rest;
      rest.reserve(fragmentSize + kReadAhead);
      rest.assign(pending, cut);
      pending.resize(cut);
      searchedTo = 0;
      send(std::exchange(pending, std::move(rest)), false);
    }
  }
};

MachineFactsReader::MachineFactsReader(std::size_t fragmentSize, std::size_t expectedMachines)
    : state_(std::make_unique<State>(fragmentSize, expectedMachines)) {}

MachineFactsReader::~MachineFactsReader() = default;

bool MachineFactsReader::feed(std::string_view bytes) {
  if (state_->spent || !state_->failure.empty()) return false;
  state_->pending.append(bytes);
  state_->sendFragments();
  while (!state_->inFlight.empty() &&
         state_->inFlight.front().wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    state_->takeOldest();
  }
  if (state_->pending.size() > kLargestPending) {
    state_->failure = "no machine starts in " + std::to_string(kLargestPending >> 20) + " MB";
  }
  return state_->failure.empty();
}

std::optional<MachineFactsTable> MachineFactsReader::finish() {
  if (state_->spent) return std::nullopt;
  state_->spent = true;
  if (state_->failure.empty()) state_->send(std::exchange(state_->pending, std::string()), true);
  while (!state_->inFlight.empty()) state_->takeOldest();
  if (!state_->failure.empty()) return std::nullopt;
  return std::move(state_->builder).build();
}

std::size_t MachineFactsReader::machinesRead() const { return state_->machinesRead; }

const std::string& MachineFactsReader::failure() const { return state_->failure; }

}  // namespace quorvist
