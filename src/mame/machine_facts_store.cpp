#include "mame/machine_facts_store.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace quorvist {

namespace {

using Table = MachineFactsTable;

// A new layout of the bytes gets a new tag: an older program's entry is a miss.
constexpr std::string_view kTag = "QUORVIST-FACTS-3\n";
constexpr std::size_t kHeaderSize = kTag.size() + 8 + 8;
// The size of the pieces the bytes are handed on in.
constexpr std::size_t kPieceSize = 1 << 16;

// The arrays are stored as this host holds them, so a load reads them
// into place: the records' fields packed from the start, the padding at
// the end (stored as zeros), numbers little-endian.
static_assert(std::endian::native == std::endian::little, "the stored records are little-endian");
constexpr std::size_t kMachineFields = offsetof(Table::PackedMachine, rotation) + 1;
constexpr std::size_t kControlFields = offsetof(Table::PackedControl, buttons) + 2;
static_assert(kMachineFields == 8 * 4 + 9 && sizeof(Table::PackedMachine) == 44);
static_assert(kControlFields == 4 + 4 + 2 && sizeof(Table::PackedControl) == 12);
static_assert(std::is_trivially_copyable_v<Table::PackedMachine> &&
              std::is_trivially_copyable_v<Table::PackedControl>);

// Tells damaged bytes from whole ones (not a defence against forgery: the
// table checks its own parts anyway), in four lanes of eight bytes that
// run side by side. Fed in pieces of any size, it gives what it gives for
// the bytes in one piece; their length is known first.
class PieceChecksum {
 public:
  explicit PieceChecksum(std::uint64_t length) : lanes_{length, ~length, length ^ kLane, ~length ^ kLane} {}

  void add(std::string_view bytes) {
    // An empty part (an empty array's) may have no address to copy from.
    if (bytes.empty()) return;
    if (carried_ > 0) {
      const std::size_t taken = std::min(bytes.size(), sizeof carry_ - carried_);
      std::memcpy(carry_ + carried_, bytes.data(), taken);
      carried_ += taken;
      bytes.remove_prefix(taken);
      if (carried_ < sizeof carry_) return;
      addBlock(carry_);
      carried_ = 0;
    }
    for (; bytes.size() >= sizeof carry_; bytes.remove_prefix(sizeof carry_)) addBlock(bytes.data());
    std::memcpy(carry_, bytes.data(), bytes.size());
    carried_ = bytes.size();
  }

  std::uint64_t value() const {
    std::uint64_t sum = 0;
    for (const std::uint64_t lane : lanes_) sum = mix(sum, lane);
    for (std::size_t i = 0; i < carried_; ++i) sum = mix(sum, static_cast<unsigned char>(carry_[i]));
    return sum ^ (sum >> 33);
  }

 private:
  static constexpr std::uint64_t kLane = 0x9e3779b97f4a7c15ull;
  static std::uint64_t mix(std::uint64_t sum, std::uint64_t word) {
    constexpr std::uint64_t kMultiplier = 0xff51afd7ed558ccdull;
    return std::rotl((sum ^ word) * kMultiplier, 31);
  }
  void addBlock(const char* bytes) {
    for (std::size_t lane = 0; lane < 4; ++lane) {
      std::uint64_t word = 0;
      std::memcpy(&word, bytes + 8 * lane, 8);
      lanes_[lane] = mix(lanes_[lane], word);
    }
  }

  std::uint64_t lanes_[4];
  char carry_[32] = {};
  std::size_t carried_ = 0;
};

template <typename Number>
void appendNumber(std::string& out, Number value) {
  for (std::size_t i = 0; i < sizeof(Number); ++i) {
    out.push_back(static_cast<char>(static_cast<std::uint64_t>(value) >> (8 * i) & 0xFF));
  }
}

// A record as it is stored: its fields as they stand, zeros for its padding.
template <typename Record>
void appendRecord(std::string& out, const Record& record, std::size_t fields) {
  char stored[sizeof(Record)] = {};
  std::memcpy(stored, &record, fields);
  out.append(stored, sizeof stored);
}

// The bytes after the header, handed on in pieces: the arrays gathered a
// piece at a time, the texts as they stand.
void writePayload(const Table::Storage& storage, const std::function<void(std::string_view)>& deliver) {
  std::string piece;
  const auto handOn = [&piece, &deliver](std::size_t atLeast) {
    if (piece.size() < atLeast || piece.empty()) return;
    deliver(piece);
    piece.clear();
  };
  appendNumber(piece, static_cast<std::uint32_t>(storage.build.size()));
  piece += storage.build;
  appendNumber(piece, static_cast<std::uint32_t>(storage.pool.size()));
  handOn(0);
  deliver(storage.pool);
  appendNumber(piece, static_cast<std::uint32_t>(storage.machines.size()));
  for (const Table::PackedMachine& machine : storage.machines) {
    appendRecord(piece, machine, kMachineFields);
    handOn(kPieceSize);
  }
  appendNumber(piece, static_cast<std::uint32_t>(storage.controls.size()));
  for (const Table::PackedControl& control : storage.controls) {
    appendRecord(piece, control, kControlFields);
    handOn(kPieceSize);
  }
  handOn(0);
  deliver(std::string_view(reinterpret_cast<const char*>(storage.byName.data()),
                           storage.byName.size() * sizeof(std::uint32_t)));
}

// Reads the bytes in order into place, checking their length as it goes
// and their checksum at the end; once a read fails every later one does,
// so a caller checks once at the end.
class CheckedReads {
 public:
  CheckedReads(std::uint64_t length, std::uint64_t checksum, const std::function<bool(std::span<char>)>& read)
      : left_(length), expected_(checksum), checksum_(length), read_(read) {}

  bool take(std::span<char> into) {
    if (ok_ && into.empty()) return true;
    if (!ok_ || into.size() > left_ || !read_(into)) return ok_ = false;
    left_ -= into.size();
    checksum_.add(std::string_view(into.data(), into.size()));
    return true;
  }
  std::uint32_t number() {
    char bytes[4] = {};
    if (!take(bytes)) return 0;
    std::uint32_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
  }
  // A text or array of records after their count (or of a count known),
  // read into place; no more of them than the bytes left can hold (so a
  // damaged count never asks for memory).
  template <typename Container>
  void counted(Container& values) {
    resized(values, number());
  }
  template <typename Container>
  void resized(Container& values, std::uint64_t count) {
    constexpr std::size_t kRecordSize = sizeof(typename Container::value_type);
    if (!ok_ || count > left_ / kRecordSize) {
      ok_ = false;
      return;
    }
    values.resize(count);
    take({reinterpret_cast<char*>(values.data()), values.size() * kRecordSize});
  }
  bool whole() const { return ok_ && left_ == 0 && checksum_.value() == expected_; }

 private:
  std::uint64_t left_;
  std::uint64_t expected_;
  PieceChecksum checksum_;
  const std::function<bool(std::span<char>)>& read_;
  bool ok_ = true;
};

std::uint64_t numberOf(const char* bytes) {
  std::uint64_t value = 0;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

}  // namespace

void writeMachineFactsBytes(const MachineFactsTable& table,
                            const std::function<void(std::string_view)>& deliver) {
  const Table::Storage& storage = table.storage();
  std::uint64_t length = 0;
  writePayload(storage, [&length](std::string_view piece) { length += piece.size(); });
  PieceChecksum checksum(length);
  writePayload(storage, [&checksum](std::string_view piece) { checksum.add(piece); });
  std::string header(kTag);
  appendNumber(header, length);
  appendNumber(header, checksum.value());
  deliver(header);
  writePayload(storage, deliver);
}

std::string machineFactsBytes(const MachineFactsTable& table) {
  std::string bytes;
  writeMachineFactsBytes(table, [&bytes](std::string_view piece) { bytes.append(piece); });
  return bytes;
}

std::optional<MachineFactsTable> machineFactsFromBytes(std::string_view bytes) {
  return machineFactsFromReads(bytes.size(), [&bytes](std::span<char> into) {
    if (into.size() > bytes.size()) return false;
    std::memcpy(into.data(), bytes.data(), into.size());
    bytes.remove_prefix(into.size());
    return true;
  });
}

std::optional<MachineFactsTable> machineFactsFromReads(std::uint64_t length,
                                                       const std::function<bool(std::span<char>)>& read) {
  char header[kHeaderSize];
  if (length < kHeaderSize || !read(header) || std::string_view(header, kTag.size()) != kTag ||
      numberOf(header + kTag.size()) != length - kHeaderSize) {
    return std::nullopt;
  }
  CheckedReads in(length - kHeaderSize, numberOf(header + kTag.size() + 8), read);
  Table::Storage storage;
  in.counted(storage.build);
  in.counted(storage.pool);
  in.counted(storage.machines);
  in.counted(storage.controls);
  in.resized(storage.byName, storage.machines.size());
  if (!in.whole()) return std::nullopt;
  return MachineFactsTable::fromStorage(std::move(storage));
}

}  // namespace quorvist
