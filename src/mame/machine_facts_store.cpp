#include "mame/machine_facts_store.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace quorvist {

namespace {

using Table = MachineFactsTable;

// A new layout of the bytes gets a new tag: an older program's entry is a miss.
constexpr std::string_view kTag = "QUORVIST-FACTS-1\n";
constexpr std::size_t kHeaderSize = kTag.size() + 8 + 8;
constexpr std::size_t kMachineSize = 8 * 4 + 9;
constexpr std::size_t kControlSize = 4 + 4 + 2;
// The size of the pieces the bytes are handed on in.
constexpr std::size_t kPieceSize = 1 << 16;

// Tells damaged bytes from whole ones (not a defence against forgery: the
// table checks its own parts anyway), eight bytes at a time. Fed in pieces
// of any size, it gives what it gives for the bytes in one piece; their
// length is known first.
class PieceChecksum {
 public:
  explicit PieceChecksum(std::uint64_t length) : sum_(length) {}

  void add(std::string_view bytes) {
    if (carried_ > 0) {
      const std::size_t taken = std::min(bytes.size(), sizeof carry_ - carried_);
      std::memcpy(carry_ + carried_, bytes.data(), taken);
      carried_ += taken;
      bytes.remove_prefix(taken);
      if (carried_ < sizeof carry_) return;
      addWord(carry_);
      carried_ = 0;
    }
    for (; bytes.size() >= 8; bytes.remove_prefix(8)) addWord(bytes.data());
    std::memcpy(carry_, bytes.data(), bytes.size());
    carried_ = bytes.size();
  }

  std::uint64_t value() const {
    std::uint64_t sum = sum_;
    for (std::size_t i = 0; i < carried_; ++i) sum = mix(sum, static_cast<unsigned char>(carry_[i]));
    return sum ^ (sum >> 33);
  }

 private:
  static std::uint64_t mix(std::uint64_t sum, std::uint64_t word) {
    constexpr std::uint64_t kMultiplier = 0xff51afd7ed558ccdull;
    return std::rotl((sum ^ word) * kMultiplier, 31);
  }
  void addWord(const char* bytes) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, 8);
    sum_ = mix(sum_, word);
  }

  std::uint64_t sum_;
  char carry_[8] = {};
  std::size_t carried_ = 0;
};

std::uint64_t checksumOf(std::string_view bytes) {
  PieceChecksum checksum(bytes.size());
  checksum.add(bytes);
  return checksum.value();
}

class ByteWriter {
 public:
  explicit ByteWriter(std::string& out) : out_(out) {}
  template <typename Number>
  void number(Number value) {
    for (std::size_t i = 0; i < sizeof(Number); ++i) {
      out_.push_back(static_cast<char>(static_cast<std::uint64_t>(value) >> (8 * i) & 0xFF));
    }
  }
  void text(std::string_view bytes) {
    number(static_cast<std::uint32_t>(bytes.size()));
    out_.append(bytes);
  }

 private:
  std::string& out_;
};

// Reads what a ByteWriter wrote; once anything is missing every later read
// fails too, so a caller checks once at the end.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}
  template <typename Number>
  Number number() {
    if (bytes_.size() < sizeof(Number)) return failed(Number{});
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < sizeof(Number); ++i) {
      value |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes_[i])) << (8 * i);
    }
    bytes_.remove_prefix(sizeof(Number));
    return static_cast<Number>(value);
  }
  std::string text() {
    const auto size = number<std::uint32_t>();
    if (bytes_.size() < size) return failed(std::string());
    std::string read(bytes_.substr(0, size));
    bytes_.remove_prefix(size);
    return read;
  }
  // A count of records of `recordSize` bytes, no more than the bytes left
  // can hold (so a damaged count never asks for memory).
  std::uint32_t count(std::size_t recordSize) {
    const auto records = number<std::uint32_t>();
    return records <= bytes_.size() / recordSize ? records : failed(std::uint32_t{0});
  }
  bool whole() const { return ok_ && bytes_.empty(); }

 private:
  template <typename Value>
  Value failed(Value value) {
    ok_ = false;
    bytes_ = {};
    return value;
  }
  std::string_view bytes_;
  bool ok_ = true;
};

void writeMachine(ByteWriter& out, const Table::PackedMachine& machine) {
  for (const std::uint32_t number :
       {machine.name, machine.description, machine.cloneOf, machine.romOf, machine.year, machine.manufacturer,
        machine.sourceFile, machine.firstControl}) {
    out.number(number);
  }
  for (const std::uint8_t number :
       {machine.controlCount, machine.flags, machine.status, machine.emulation, machine.saveState,
        machine.players, machine.coins, machine.screens, machine.rotation}) {
    out.number(number);
  }
}

Table::PackedMachine readMachine(ByteReader& in) {
  Table::PackedMachine machine{};
  for (std::uint32_t* number :
       {&machine.name, &machine.description, &machine.cloneOf, &machine.romOf, &machine.year,
        &machine.manufacturer, &machine.sourceFile, &machine.firstControl}) {
    *number = in.number<std::uint32_t>();
  }
  for (std::uint8_t* number :
       {&machine.controlCount, &machine.flags, &machine.status, &machine.emulation, &machine.saveState,
        &machine.players, &machine.coins, &machine.screens, &machine.rotation}) {
    *number = in.number<std::uint8_t>();
  }
  return machine;
}

// The bytes after the header, handed on in pieces: the numbers gathered a
// piece at a time, the text pool as it stands.
void writePayload(const Table::Storage& storage, const std::function<void(std::string_view)>& deliver) {
  std::string piece;
  ByteWriter out(piece);
  const auto handOn = [&piece, &deliver](std::size_t atLeast) {
    if (piece.size() < atLeast || piece.empty()) return;
    deliver(piece);
    piece.clear();
  };
  out.text(storage.build);
  out.number(static_cast<std::uint32_t>(storage.pool.size()));
  handOn(0);
  deliver(storage.pool);
  out.number(static_cast<std::uint32_t>(storage.machines.size()));
  for (const Table::PackedMachine& machine : storage.machines) {
    writeMachine(out, machine);
    handOn(kPieceSize);
  }
  out.number(static_cast<std::uint32_t>(storage.controls.size()));
  for (const Table::PackedControl& control : storage.controls) {
    out.number(control.type);
    out.number(control.ways);
    out.number(control.buttons);
    handOn(kPieceSize);
  }
  for (const std::uint32_t index : storage.byName) {
    out.number(index);
    handOn(kPieceSize);
  }
  handOn(0);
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
  ByteWriter out(header);
  out.number(length);
  out.number(checksum.value());
  deliver(header);
  writePayload(storage, deliver);
}

std::string machineFactsBytes(const MachineFactsTable& table) {
  std::string bytes;
  writeMachineFactsBytes(table, [&bytes](std::string_view piece) { bytes.append(piece); });
  return bytes;
}

std::optional<MachineFactsTable> machineFactsFromBytes(std::string_view bytes) {
  if (bytes.size() < kHeaderSize || !bytes.starts_with(kTag)) return std::nullopt;
  ByteReader header(bytes.substr(kTag.size(), 16));
  const auto length = header.number<std::uint64_t>();
  const auto checksum = header.number<std::uint64_t>();
  const std::string_view payload = bytes.substr(kHeaderSize);
  if (length != payload.size() || checksum != checksumOf(payload)) return std::nullopt;

  ByteReader in(payload);
  Table::Storage storage;
  storage.build = in.text();
  storage.pool = in.text();
  storage.machines.resize(in.count(kMachineSize + 4));
  for (Table::PackedMachine& machine : storage.machines) machine = readMachine(in);
  storage.controls.resize(in.count(kControlSize));
  for (Table::PackedControl& control : storage.controls) {
    control.type = in.number<std::uint32_t>();
    control.ways = in.number<std::uint32_t>();
    control.buttons = in.number<std::uint16_t>();
  }
  storage.byName.resize(storage.machines.size());
  for (std::uint32_t& index : storage.byName) index = in.number<std::uint32_t>();
  if (!in.whole()) return std::nullopt;
  return MachineFactsTable::fromStorage(std::move(storage));
}

}  // namespace quorvist
