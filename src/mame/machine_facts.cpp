/*
 * Packs machine descriptions into flat arrays over one pool of NUL-terminated texts and reads them
 * back through light views. A Builder takes entries one at a time, and its build() sorts an index
 * by name and drops repeats; fromStorage() instead takes ready-made arrays and checks their
 * offsets, ranges and names before wrapping them. Either way find() can search the index by
 * halves, and the accessors can follow offsets without checks of their own. Offset 0 is the empty
 * text throughout, so a pool starts with a NUL. A view points at its table, which must outlive it.
 */
#include "mame/machine_facts.h"

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <utility>

#include "mame/short_name.h"

namespace quorvist {

namespace {

using Table = MachineFactsTable;

// Folds A to Z only, whatever the locale.
char lowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Right only while `last` is the highest enumerator and the values run up from 0 without gaps.
bool isKnown(std::uint8_t state, auto last) { return state <= static_cast<std::uint8_t>(last); }

// MAME's alphabet in lower case, looked up by byte.
constexpr auto kNameCharacters = [] {
  std::array<bool, 256> characters{};
  for (std::size_t c = 0; c < characters.size(); ++c) {
    // Capitals are left out whatever isShortNameCharacter() says: find() lowers the name it is
    // asked for, so a stored capital could never be matched.
    characters[c] = isShortNameCharacter(static_cast<char>(c)) && !(c >= 'A' && c <= 'Z');
  }
  return characters;
}();

// Without the cast, a byte above 127 would be a negative index where char is signed.
bool isNameCharacter(char c) { return kNameCharacters[static_cast<unsigned char>(c)]; }

// The machine name that starts at `text` and ends at its NUL; empty when the
// text is not one. Reads no further than the name's longest length and its
// NUL, or the first byte outside the alphabet.
std::string_view machineNameAt(const char* text) {
  std::size_t length = 0;
  while (length <= kLongestMachineName && isNameCharacter(text[length])) ++length;
  // A name of exactly the longest length stops at its NUL and passes; one character more takes
  // length past the limit, and the name is refused before text[length] is read.
  if (length > kLongestMachineName || text[length] != '\0') return {};
  return {text, length};
}

// a < b, for the short names of a table (a plain loop: they are a few bytes).
bool before(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    if (a[i] != b[i]) return a[i] < b[i];
  }
  // With the common part equal, the shorter name comes first: "pacman" before "pacmanf". Equal
  // names give false, which is how fromStorage() refuses repeats. The order has to agree with the
  // string comparison find() searches by.
  return a.size() < b.size();
}

}  // namespace

// The same rule as machineNameAt(), for text whose length is known: a name that add() lets in also
// passes there.
bool isMachineName(std::string_view name) {
  return !name.empty() && name.size() <= kLongestMachineName &&
         std::all_of(name.begin(), name.end(), isNameCharacter);
}

// The index is not checked here; it must be below the number of machines.
const Table::PackedMachine& MachineFacts::packed() const { return table_->storage_.machines[index_]; }
std::string_view MachineFacts::text(std::uint32_t offset) const { return table_->text(offset); }

std::string_view MachineFacts::name() const { return text(packed().name); }
std::string_view MachineFacts::description() const { return text(packed().description); }
std::string_view MachineFacts::cloneOf() const { return text(packed().cloneOf); }
std::string_view MachineFacts::romOf() const { return text(packed().romOf); }
std::string_view MachineFacts::year() const { return text(packed().year); }
std::string_view MachineFacts::manufacturer() const { return text(packed().manufacturer); }
std::string_view MachineFacts::sourceFile() const { return text(packed().sourceFile); }
bool MachineFacts::isBios() const { return (packed().flags & Table::kIsBios) != 0; }
bool MachineFacts::isDevice() const { return (packed().flags & Table::kIsDevice) != 0; }
bool MachineFacts::isMechanical() const { return (packed().flags & Table::kIsMechanical) != 0; }
bool MachineFacts::runnable() const { return (packed().flags & Table::kRunnable) != 0; }
bool MachineFacts::needsChd() const { return (packed().flags & Table::kNeedsChd) != 0; }
bool MachineFacts::hasRoms() const { return (packed().flags & Table::kHasRoms) != 0; }
// The casts of this and the next two are sound because the bytes came from the enums in add() or
// passed isKnown() in fromStorage().
DriverStatus MachineFacts::status() const { return static_cast<DriverStatus>(packed().status); }
DriverStatus MachineFacts::emulation() const { return static_cast<DriverStatus>(packed().emulation); }
SaveState MachineFacts::saveState() const { return static_cast<SaveState>(packed().saveState); }
int MachineFacts::players() const { return packed().players; }
int MachineFacts::coins() const { return packed().coins; }
int MachineFacts::screens() const { return packed().screens; }

// Kept as quarter turns to fit a byte: 3 reads back as 270 degrees.
std::optional<int> MachineFacts::rotation() const {
  if (packed().rotation == Table::kNoScreen) return std::nullopt;
  return packed().rotation * 90;
}

std::size_t MachineFacts::controlCount() const { return packed().controlCount; }

// `index` counts within this machine and must be below controlCount(); a larger one would reach
// the controls of the next machine. With firstControl 10, index 1 is controls[11].
MachineControl MachineFacts::control(std::size_t index) const {
  const Table::PackedControl& control = table_->storage_.controls[packed().firstControl + index];
  return {std::string(text(control.type)), std::string(text(control.ways)), control.buttons};
}

// Copies everything out, so the entry does not depend on the table. It shows what add() kept: cut
// texts, emptied parents and at most 255 controls.
MachineEntry MachineFacts::entry() const {
  // Filled by position: the order must follow MachineEntry's fields, and a swap of two neighbours
  // of one type would still compile.
  MachineEntry entry{std::string(name()),
                     std::string(description()),
                     std::string(cloneOf()),
                     std::string(romOf()),
                     std::string(year()),
                     std::string(manufacturer()),
                     std::string(sourceFile()),
                     isBios(),
                     isDevice(),
                     isMechanical(),
                     runnable(),
                     needsChd(),
                     hasRoms(),
                     status(),
                     emulation(),
                     saveState(),
                     static_cast<std::uint8_t>(players()),
                     static_cast<std::uint8_t>(coins()),
                     std::nullopt,
                     static_cast<std::uint8_t>(screens()),
                     {}};
  if (const std::optional<int> degrees = rotation()) entry.rotation = static_cast<std::uint16_t>(*degrees);
  for (std::size_t i = 0; i < controlCount(); ++i) entry.controls.push_back(control(i));
  return entry;
}

// The texts that many machines share, each kept once: their offsets in the
// pool, found by the text's hash (open addressing, at most half full, 0 a
// free slot since the empty text is never interned). Only the builder holds
// it: a finished table needs none.
struct MachineFactsTable::Builder::Interner {
  // The size must stay a power of two, as slotOf() masks the hash with size - 1.
  std::vector<std::uint32_t> slots = std::vector<std::uint32_t>(1024);
  std::size_t used = 0;

  // The slot that holds `text`, or the free one where it belongs.
  std::uint32_t& slotOf(std::string_view text, const std::string& pool) {
    const std::size_t mask = slots.size() - 1;
    // Wraps from the last slot to the first. The search ends because add() keeps at least half the
    // slots free. The reference holds only until add() grows the slots.
    for (std::size_t i = std::hash<std::string_view>{}(text)&mask;; i = (i + 1) & mask) {
      if (slots[i] == 0 || std::string_view(pool.c_str() + slots[i]) == text) return slots[i];
    }
  }

  void add(std::uint32_t offset, const std::string& pool) {
    // Of 1024 slots, 512 may be filled; the 513th text doubles them to 2048 first.
    if (2 * (used + 1) > slots.size()) {
      std::vector<std::uint32_t> before = std::exchange(slots, std::vector<std::uint32_t>(2 * slots.size()));
      for (const std::uint32_t kept : before) {
        // Every place depends on the mask, so each text is looked up again among the new slots;
        // being distinct, each finds a free one.
        if (kept != 0) slotOf(pool.c_str() + kept, pool) = kept;
      }
    }
    // Looked up afresh, since growing moves the slots. The text must already be in the pool.
    slotOf(pool.c_str() + offset, pool) = offset;
    ++used;
  }
};

MachineFactsTable::Builder::Builder() : interner_(std::make_unique<Interner>()) {
  storage_.pool.push_back('\0');
}
// The destructor and moves are defaulted here because unique_ptr needs the complete Interner to
// delete it.
MachineFactsTable::Builder::~Builder() = default;
MachineFactsTable::Builder::Builder(Builder&&) noexcept = default;
MachineFactsTable::Builder& MachineFactsTable::Builder::operator=(Builder&&) noexcept = default;

void MachineFactsTable::Builder::setBuild(std::string_view build) { storage_.build = build; }

void MachineFactsTable::Builder::reserve(std::size_t machines) {
  // A little more than asked: a count from elsewhere may fall a few short.
  const std::size_t room = machines + machines / 32;
  storage_.machines.reserve(room);
  storage_.controls.reserve(room);
  // The text of MAME 0.251's machines takes 51 bytes a machine; room the
  // pool does not fill is never touched, so it costs no memory.
  storage_.pool.reserve(room * 64);
}

// Appends without looking for an equal text. The caller has made sure that the offset fits 32 bits
// and that the text holds no NUL. In a fresh pool "pacman" gets offset 1, and the next text offset
// 8.
std::uint32_t MachineFactsTable::Builder::pooled(std::string_view text) {
  if (text.empty()) return 0;
  const auto offset = static_cast<std::uint32_t>(storage_.pool.size());
  storage_.pool.append(text);
  storage_.pool.push_back('\0');
  return offset;
}

std::uint32_t MachineFactsTable::Builder::interned(std::string_view text) {
  if (text.empty()) return 0;
  // A free slot holds 0, so 0 means the text is new. The value is copied out before add() can move
  // the slots.
  if (const std::uint32_t known = interner_->slotOf(text, storage_.pool)) return known;
  const std::uint32_t offset = pooled(text);
  interner_->add(offset, storage_.pool);
  return offset;
}

// Both refusals come before the first write, so a false leaves the builder as it was.
bool MachineFactsTable::Builder::add(const MachineEntry& machine) {
  if (!isMachineName(machine.name)) return false;
  // Offsets are 32 bits: a machine whose text could run past them is refused.
  std::size_t textSize = machine.name.size() + machine.description.size() + machine.cloneOf.size() +
                         machine.romOf.size() + machine.year.size() + machine.manufacturer.size() +
                         machine.sourceFile.size() + 7;
  // Two texts and their NULs for each control. The sum is an upper bound: a shared text counts in
  // full even when interned() adds nothing.
  for (const MachineControl& control : machine.controls)
    textSize += control.type.size() + control.ways.size() + 2;
  // The subtraction cannot wrap, as this same check has kept the pool within 32 bits. The second
  // test keeps firstControl in range.
  if (textSize > std::numeric_limits<std::uint32_t>::max() - storage_.pool.size() ||
      storage_.controls.size() + machine.controls.size() >= std::numeric_limits<std::uint32_t>::max()) {
    return false;
  }
  // Text from XML holds no NUL; one that came in anyway would end the text there.
  const auto cut = [](std::string_view text) { return text.substr(0, text.find('\0')); };
  // A parent that is no machine name is stored as the empty text; the machine itself is still
  // taken.
  const auto parent = [&](const std::string& name) { return isMachineName(name) ? interned(name) : 0; };
  PackedMachine packed{};
  packed.name = pooled(machine.name);
  packed.description = pooled(cut(machine.description));
  packed.cloneOf = parent(machine.cloneOf);
  packed.romOf = parent(machine.romOf);
  packed.year = interned(cut(machine.year));
  packed.manufacturer = interned(cut(machine.manufacturer));
  packed.sourceFile = interned(cut(machine.sourceFile));
  // Taken before the controls are pushed, so that it points at the first of this machine's own,
  // which lie in one run.
  packed.firstControl = static_cast<std::uint32_t>(storage_.controls.size());
  // The count is kept in a byte; controls after the 255th are dropped.
  const std::size_t controls = std::min<std::size_t>(machine.controls.size(), 255);
  packed.controlCount = static_cast<std::uint8_t>(controls);
  for (std::size_t i = 0; i < controls; ++i) {
    const MachineControl& control = machine.controls[i];
    storage_.controls.push_back({interned(cut(control.type)), interned(cut(control.ways)), control.buttons});
  }
  packed.flags = static_cast<std::uint8_t>(
      (machine.isBios ? kIsBios : 0) | (machine.isDevice ? kIsDevice : 0) |
      (machine.isMechanical ? kIsMechanical : 0) | (machine.runnable ? kRunnable : 0) |
      (machine.needsChd ? kNeedsChd : 0) | (machine.hasRoms ? kHasRoms : 0));
  packed.status = static_cast<std::uint8_t>(machine.status);
  packed.emulation = static_cast<std::uint8_t>(machine.emulation);
  packed.saveState = static_cast<std::uint8_t>(machine.saveState);
  packed.players = machine.players;
  packed.coins = machine.coins;
  packed.screens = machine.screens;
  // 270 is stored as 3; 45 or 360 is stored like a missing rotation.
  const bool quarterTurn = machine.rotation && *machine.rotation % 90 == 0 && *machine.rotation < 360;
  packed.rotation = quarterTurn ? static_cast<std::uint8_t>(*machine.rotation / 90) : kNoScreen;
  storage_.machines.push_back(packed);
  return true;
}

MachineFactsTable MachineFactsTable::Builder::build() && {
  // Nothing is interned from here on, so the slots are freed before the index takes its memory.
  interner_.reset();
  const std::string& pool = storage_.pool;
  std::vector<PackedMachine>& machines = storage_.machines;
  const auto nameOf = [&pool, &machines](std::uint32_t index) {
    return std::string_view(pool.c_str() + machines[index].name);
  };
  const auto order = [&] {
    storage_.byName.resize(machines.size());
    for (std::uint32_t i = 0; i < machines.size(); ++i) storage_.byName[i] = i;
    // Stable, so that among equal names the machine added first stays in front and is the one kept
    // below.
    std::stable_sort(storage_.byName.begin(), storage_.byName.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return nameOf(a) < nameOf(b); });
  };
  order();
  // Later machines of a name already taken go (MAME never repeats one).
  std::vector<bool> repeated(machines.size());
  bool anyRepeated = false;
  for (std::size_t i = 1; i < storage_.byName.size(); ++i) {
    // Equal names are neighbours after the sort: for "b", "a", "b" the order is 1, 0, 2, and
    // machine 2 is marked.
    if (nameOf(storage_.byName[i]) == nameOf(storage_.byName[i - 1])) {
      repeated[storage_.byName[i]] = true;
      anyRepeated = true;
    }
  }
  if (anyRepeated) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < machines.size(); ++i) {
      // `kept` never passes i, so no machine is overwritten before it is read. The texts and
      // controls of a dropped machine stay in the storage, unreferenced.
      if (!repeated[i]) machines[kept++] = machines[i];
    }
    machines.resize(kept);
    // Closing the gaps shifts the later indices, so the old order no longer fits.
    order();
  }
  // The storage keeps the room it grew into: a copy to fit would hold both
  // at once, at the peak of a reading.
  return MachineFactsTable(std::move(storage_));
}

MachineFactsTable::MachineFactsTable() { storage_.pool.push_back('\0'); }

// Counts machines in the order they are stored, not by name; the index is not checked.
MachineFacts MachineFactsTable::machine(std::size_t index) const { return MachineFacts(*this, index); }

std::optional<MachineFactsTable> MachineFactsTable::fromStorage(Storage storage) {
  const std::string& pool = storage.pool;
  // The closing NUL makes every offset below the pool's size the start of a text that ends inside
  // the pool.
  if (pool.empty() || pool.front() != '\0' || pool.back() != '\0') return std::nullopt;
  if (storage.machines.size() >= std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  if (storage.byName.size() != storage.machines.size()) return std::nullopt;
  const std::size_t poolSize = pool.size();
  for (const PackedControl& control : storage.controls) {
    if (std::max(control.type, control.ways) >= poolSize) return std::nullopt;
  }
  const std::size_t controls = storage.controls.size();
  for (const PackedMachine& machine : storage.machines) {
    const std::uint32_t lastText =
        std::max({machine.name, machine.description, machine.cloneOf, machine.romOf, machine.year,
                  machine.manufacturer, machine.sourceFile});
    // firstControl may equal the number of controls: with 5 controls, a machine at 5 with none
    // passes and one with a single control fails. Testing it first keeps the subtraction from
    // wrapping.
    if (lastText >= poolSize || machine.firstControl > controls ||
        machine.controlCount > controls - machine.firstControl) {
      return std::nullopt;
    }
    if ((machine.flags & ~kAllFlags) != 0 || !isKnown(machine.status, DriverStatus::preliminary) ||
        !isKnown(machine.emulation, DriverStatus::preliminary) ||
        !isKnown(machine.saveState, SaveState::unsupported) || machine.rotation > kNoScreen) {
      return std::nullopt;
    }
  }
  // Strictly ascending names in MAME's alphabet: unique, so the order is
  // a permutation of the machines.
  std::string_view previous;
  for (const std::uint32_t index : storage.byName) {
    if (index >= storage.machines.size()) return std::nullopt;
    const std::string_view name = machineNameAt(pool.c_str() + storage.machines[index].name);
    // `previous` starts empty, and the empty text is before any name, so the first machine passes.
    if (name.empty() || !before(previous, name)) return std::nullopt;
    previous = name;
  }
  return MachineFactsTable(std::move(storage));
}

std::optional<MachineFacts> MachineFactsTable::find(std::string_view name) const {
  // No stored name is longer, so an overlong one is refused before it is copied.
  if (name.size() > kLongestMachineName) return std::nullopt;
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), lowerCase);
  const auto place = std::lower_bound(storage_.byName.begin(), storage_.byName.end(), lower,
                                      [this](std::uint32_t index, const std::string& wanted) {
                                        return text(storage_.machines[index].name) < wanted;
                                      });
  // The search gives the first name not before the wanted one: "pacmam" may land on "pacman", so
  // equality is tested too. An empty name fails here as well.
  if (place == storage_.byName.end() || text(storage_.machines[*place].name) != lower) return std::nullopt;
  return MachineFacts(*this, *place);
}

}  // namespace quorvist
