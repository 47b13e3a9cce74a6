// Any reads of the terminal, at any times: each key the decoder gives is a
// single character byte or NUL and a scan code of console/keys.h, never
// more keys than reads; only the end of a wait gives a key of its own (the
// lone Esc), and nothing begun is left pending once the wait is over.
//
// The input is the reads, byte by byte: a byte is a character read, except
//   FF hi lo        a key code ncurses recognised
//   FD b2 b1 b0     a character beyond one byte
//   FC ms           that many milliseconds pass before the next read
//   FE              a read that waits as long as the decoder asks, in vain
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/keys.h"
#include "terminal/key_decoder.h"

namespace {

using quorvist::KeyDecoder;
using quorvist::TerminalInput;
using std::chrono::milliseconds;

constexpr milliseconds kSequenceWait{25};

bool knownKey(const std::string& key) {
  if (key.size() == 1) return key[0] != '\0';
  const auto& codes = quorvist::keys::kScanCodes;
  return quorvist::keys::isExtended(key) &&
         std::find(codes.begin(), codes.end(), quorvist::keys::scanCode(key)) != codes.end();
}

[[noreturn]] void fail(const char* what, const std::string& key) {
  std::fprintf(stderr, "%s:", what);
  for (const char c : key) std::fprintf(stderr, " %02x", static_cast<unsigned char>(c));
  std::fprintf(stderr, "\n");
  std::abort();
}

// The bytes of the input from `at`, as one number; 0 past its end.
std::uint32_t number(const std::uint8_t* data, std::size_t size, std::size_t& at, int bytes) {
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value = value << 8 | (at < size ? data[at++] : 0U);
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  KeyDecoder decoder{kSequenceWait};
  KeyDecoder::Clock::time_point now{};
  std::size_t reads = 0;
  std::size_t keysGiven = 0;
  auto check = [&](const std::string& key) {
    if (key.empty()) return;
    if (!knownKey(key)) fail("unknown key", key);
    if (++keysGiven > reads) fail("more keys than reads, the last", key);
  };
  for (std::size_t at = 0; at < size;) {
    const std::uint8_t byte = data[at++];
    if (decoder.wait(now) > kSequenceWait) fail("waits too long", {});
    if (byte == 0xFC) {
      now += milliseconds{number(data, size, at, 1)};
      continue;
    }
    if (byte == 0xFE) {
      now += decoder.wait(now);
      const std::string key = decoder.expire(now);
      if (!key.empty() && key != std::string(1, quorvist::keys::kEsc)) fail("a wait gave", key);
      check(key);
      continue;
    }
    ++reads;
    TerminalInput input{TerminalInput::Kind::character, byte};
    if (byte == 0xFF) input = {TerminalInput::Kind::keyCode, number(data, size, at, 2)};
    if (byte == 0xFD) input.value = number(data, size, at, 3);
    check(decoder.add(input, now));
  }
  now += kSequenceWait;
  check(decoder.expire(now));
  if (decoder.pending()) fail("still pending after the wait", {});
  return 0;
}
