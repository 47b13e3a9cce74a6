// MAME's -listxml through the machine facts reader: whatever the bytes, no
// crash; pieces and fragments of any size read as the whole document in
// one fragment does (a machine's start where MAME would not write one, in
// a comment or inside a machine, may fail the document, never change its
// table); a table read comes back from its stored bytes exactly, and
// stored bytes of any content are a miss or a table that stores as the
// same bytes again.
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "mame/machine_facts_reader.h"
#include "mame/machine_facts_store.h"

namespace {

using quorvist::MachineFactsTable;

std::optional<MachineFactsTable> read(std::string_view document, std::size_t piece,
                                      std::size_t fragmentSize) {
  quorvist::MachineFactsReader reader(fragmentSize);
  for (std::size_t at = 0; at < document.size(); at += piece) reader.feed(document.substr(at, piece));
  return reader.finish();
}

std::string bytesOf(const std::optional<MachineFactsTable>& table) {
  return table ? quorvist::machineFactsBytes(*table) : std::string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the pieces and the fragments; the rest is the document.
  const std::size_t piece = 1 + data[0] % 16;
  const std::size_t fragmentSize = 1 + data[0] / 16 * 32;
  const std::string_view document(reinterpret_cast<const char*>(data) + 1, size - 1);

  const std::optional<MachineFactsTable> whole = read(document, document.size() + 1, document.size() + 1);
  const std::optional<MachineFactsTable> inPieces = read(document, piece, fragmentSize);
  const std::string stored = bytesOf(whole);
  if (inPieces && stored != bytesOf(inPieces)) abort();
  if (whole && !inPieces && document.find("\n\t<machine ") == std::string_view::npos) abort();
  if (whole) {
    const std::optional<MachineFactsTable> back = quorvist::machineFactsFromBytes(stored);
    if (!back || quorvist::machineFactsBytes(*back) != stored) abort();
    for (std::size_t i = 0; i < back->size(); ++i) {
      const std::optional<quorvist::MachineFacts> found = back->find(back->machine(i).name());
      if (!found || found->index() != i || found->entry() != back->machine(i).entry()) abort();
    }
  }
  if (const std::optional<MachineFactsTable> foreign = quorvist::machineFactsFromBytes(document)) {
    if (quorvist::machineFactsBytes(*foreign) != document) abort();
  }
  return 0;
}
