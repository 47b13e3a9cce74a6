#include "mame/machine_facts_store.h"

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

// Tells damaged bytes from whole ones (not a defence against forgery: the
// table checks its own parts anyway), eight bytes at a time.
std::uint64_t checksumOf(std::string_view bytes) {
  constexpr std::uint64_t kMultiplier = 0xff51afd7ed558ccdull;
  std::uint64_t sum = bytes.size();
  for (; bytes.size() >= 8; bytes.remove_prefix(8)) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data(), 8);
    sum = std::rotl((sum ^ word) * kMultiplier, 31);
  }
  for (const char c : bytes) sum = std::rotl((sum ^ static_cast<unsigned char>(c)) * kMultiplier, 31);
  return sum ^ (sum >> 33);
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

}  // namespace

std::string machineFactsBytes(const MachineFactsTable& table) {
  const Table::Storage& storage = table.storage();
  std::string payload;
  payload.reserve(storage.build.size() + storage.pool.size() + storage.machines.size() * (kMachineSize + 4) +
                  storage.controls.size() * kControlSize + 32);
  ByteWriter out(payload);
  out.text(storage.build);
  out.text(storage.pool);
  out.number(static_cast<std::uint32_t>(storage.machines.size()));
  for (const Table::PackedMachine& machine : storage.machines) writeMachine(out, machine);
  out.number(static_cast<std::uint32_t>(storage.controls.size()));
  for (const Table::PackedControl& control : storage.controls) {
    out.number(control.type);
    out.number(control.ways);
    out.number(control.buttons);
  }
  for (const std::uint32_t index : storage.byName) out.number(index);

  std::string bytes(kTag);
  bytes.reserve(kHeaderSize + payload.size());
  ByteWriter header(bytes);
  header.number(static_cast<std::uint64_t>(payload.size()));
  header.number(checksumOf(payload));
  bytes.append(payload);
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
