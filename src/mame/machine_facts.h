#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvist {

/// What MAME says of a machine in its -listxml, kept for every machine it
/// knows (45,000 in MAME 0.251): enough to tell games from devices, BIOS
/// sets and mechanical machines, parents from clones, working drivers from
/// the rest, and to describe a machine on one line or one page.
///
/// The table is read once per MAME executable (machine_facts_reader.h),
/// kept as bytes in the listing cache (machine_facts_store.h) and looked up
/// by short name. It keeps MAME's description as well, in UTF-8 exactly as
/// MAME writes it: the listing's is rewritten into CP437 for the screen and
/// lacks the machines whose names do not fit its layout, and an info page
/// shows MAME's own text.

/// A driver's state, as MAME rates the whole machine and its emulation.
enum class DriverStatus : std::uint8_t { unknown, good, imperfect, preliminary };
/// Whether MAME can save and reload the machine's state.
enum class SaveState : std::uint8_t { unknown, supported, unsupported };

/// One kind of control a machine has (the players' identical controls
/// counted once): MAME's type ("joy", "dial", "only_buttons" ...), its
/// ways as MAME writes them ("8", "4", "3 (half4)", "vertical2"; empty when
/// not given) and the number of buttons.
struct MachineControl {
  std::string type;
  std::string ways;
  std::uint16_t buttons = 0;

  bool operator==(const MachineControl&) const = default;
};

/// One machine's facts as plain values: what the reader gathers and the
/// table hands back whole (MachineFacts::entry()). Empty text means that
/// MAME gave none.
struct MachineEntry {
  std::string name;  ///< the short name: lower-case letters, digits, _
  std::string description;
  std::string cloneOf;  ///< the parent's short name, for a clone
  std::string romOf;    ///< the set whose ROMs it shares (a parent or a BIOS)
  std::string year;     ///< as MAME writes it: "1980", "198?"
  std::string manufacturer;
  std::string sourceFile;  ///< the driver's source, "pacman/pacman.cpp"
  bool isBios = false;
  bool isDevice = false;
  bool isMechanical = false;
  bool runnable = true;   ///< false: MAME refuses to run it (its devices)
  bool needsChd = false;  ///< a hard disk, CD or laserdisc image MAME requires
  bool hasRoms = false;   ///< it names ROM files (so a ROM set of its own exists)
  DriverStatus status = DriverStatus::unknown;
  DriverStatus emulation = DriverStatus::unknown;
  SaveState saveState = SaveState::unknown;
  std::uint8_t players = 0;
  std::uint8_t coins = 0;
  /// The first screen's rotation in degrees (0, 90, 180, 270); nothing for
  /// a machine without a screen.
  std::optional<std::uint16_t> rotation;
  std::uint8_t screens = 0;
  std::vector<MachineControl> controls;

  bool operator==(const MachineEntry&) const = default;
};

/// True for a short name in MAME's alphabet: 1 to kLongestMachineName
/// lower-case letters, digits and underscores.
bool isMachineName(std::string_view name);
inline constexpr std::size_t kLongestMachineName = 64;

class MachineFacts;

/// Every machine MAME knows, in MAME's order, found by short name. Text is
/// kept once in one pool of NUL-ended strings (the parents' names, the
/// manufacturers, years, source files and control kinds once for all
/// machines that share them): MAME 0.251 takes 4.7 MB loaded from its
/// bytes, 7.4 MB as read (with the room its parts grew into).
/// Built by a Builder; never changed afterwards.
class MachineFactsTable {
 public:
  /// The table's compact storage, as its store writes and reads it. Text
  /// is an offset into `pool`, 0 the empty text.
  struct PackedMachine {
    std::uint32_t name, description, cloneOf, romOf, year, manufacturer, sourceFile;
    std::uint32_t firstControl;
    std::uint8_t controlCount;
    std::uint8_t flags;  ///< kIsBios ... kHasRoms
    std::uint8_t status, emulation, saveState;
    std::uint8_t players, coins, screens;
    std::uint8_t rotation;  ///< quarter turns 0 to 3, kNoScreen without a screen
  };
  struct PackedControl {
    std::uint32_t type, ways;
    std::uint16_t buttons;
  };
  static constexpr std::uint8_t kIsBios = 1, kIsDevice = 2, kIsMechanical = 4, kRunnable = 8, kNeedsChd = 16,
                                kHasRoms = 32, kAllFlags = 63;
  static constexpr std::uint8_t kNoScreen = 4;
  struct Storage {
    std::string build;  ///< MAME's build, as its -listxml names it
    std::string pool;   ///< starts with the empty text's NUL, ends with a NUL
    std::vector<PackedMachine> machines;
    std::vector<PackedControl> controls;
    std::vector<std::uint32_t> byName;  ///< machine indices in ascending name order
  };

  /// Gathers machines one at a time, then makes the table.
  class Builder {
   public:
    Builder();
    ~Builder();
    Builder(Builder&&) noexcept;
    Builder& operator=(Builder&&) noexcept;
    void setBuild(std::string_view build);
    /// Makes room for about `machines` machines at once, so that the
    /// table does not grow (and copy itself) while they are added.
    void reserve(std::size_t machines);
    /// Adds the machine; false (and nothing added) for a name outside
    /// MAME's alphabet, or when its text would not fit the table's 32-bit
    /// offsets. A parent or ROM set named outside it is left empty.
    bool add(const MachineEntry& machine);
    /// The table; of machines with the same name the first one counts.
    MachineFactsTable build() &&;

   private:
    std::uint32_t pooled(std::string_view text);
    std::uint32_t interned(std::string_view text);
    struct Interner;
    Storage storage_;
    std::unique_ptr<Interner> interner_;
  };

  MachineFactsTable();

  /// The table made of stored parts, when they hold together: every text
  /// inside the pool, every control range inside the controls, every flag
  /// and state known, the name order strict (so names are unique) and
  /// every name in MAME's alphabet. Nothing otherwise.
  static std::optional<MachineFactsTable> fromStorage(Storage storage);
  const Storage& storage() const { return storage_; }

  std::size_t size() const { return storage_.machines.size(); }
  MachineFacts machine(std::size_t index) const;
  /// The machine of that short name (letter case ignored), if MAME knows it.
  std::optional<MachineFacts> find(std::string_view name) const;
  std::string_view build() const { return storage_.build; }

 private:
  friend class MachineFacts;
  explicit MachineFactsTable(Storage storage) : storage_(std::move(storage)) {}
  std::string_view text(std::uint32_t offset) const { return storage_.pool.c_str() + offset; }
  Storage storage_;
};

/// A machine of a table, read in place: cheap to copy, valid while its
/// table lives and is not moved from.
class MachineFacts {
 public:
  std::string_view name() const;
  std::string_view description() const;
  std::string_view cloneOf() const;
  std::string_view romOf() const;
  std::string_view year() const;
  std::string_view manufacturer() const;
  std::string_view sourceFile() const;
  bool isBios() const;
  bool isDevice() const;
  bool isMechanical() const;
  bool runnable() const;
  bool needsChd() const;
  bool hasRoms() const;
  DriverStatus status() const;
  DriverStatus emulation() const;
  SaveState saveState() const;
  int players() const;
  int coins() const;
  std::optional<int> rotation() const;
  int screens() const;
  std::size_t controlCount() const;
  MachineControl control(std::size_t index) const;
  /// Every fact as plain values.
  MachineEntry entry() const;
  /// Its place in the table, in MAME's order.
  std::size_t index() const { return index_; }

 private:
  friend class MachineFactsTable;
  MachineFacts(const MachineFactsTable& table, std::size_t index) : table_(&table), index_(index) {}
  const MachineFactsTable::PackedMachine& packed() const;
  std::string_view text(std::uint32_t offset) const;
  const MachineFactsTable* table_;
  std::size_t index_;
};

}  // namespace quorvist
