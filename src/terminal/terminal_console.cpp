#include "terminal/terminal_console.h"

#include <curses.h>
#include <langinfo.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string_view>
#include <thread>

#include "console/cp437.h"
#include "console/fatal_error.h"
#include "console/interrupted.h"
#include "console/keys.h"
#include "terminal/terminal_signals.h"

namespace quorvist {

namespace {

using SteadyClock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int kEscDelayMs = 25;  // a lone Esc registers at once
constexpr int kKeyWaitMs = 15;   // the longest pollKey() waits for a key
constexpr milliseconds kFrameInterval{30};
constexpr milliseconds kFlickerPhase{120};     // how long each side of a flicker shows
constexpr milliseconds kFlickerHold{300};      // a mark not rewritten for this long settles
constexpr int kLeastRows = Screen::kRows - 1;  // 24 rows show the 25 through a window
constexpr const char* kTooSmallNotice = "QUORVIST needs a terminal of at least 80x24";
constexpr std::string_view kBlankBytes{" \0\xFF", 3};  // bytes that show as a blank
constexpr Cell kUnknownCell{0, 255, 255};              // no cell has this colour: forces a redraw

// DOS colour numbers 0-7 as curses colours: the two orders differ.
constexpr std::array<short, 8> kCursesColour = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                                COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Where the locale is not UTF-8: the line-drawing set for box characters
// (by their acs_map letter) and a plain ASCII stand-in for the rest.
struct FallbackGlyph {
  unsigned char byte;
  char acs;
  char ascii;
};
constexpr FallbackGlyph kFallbackGlyphs[] = {
    {201, 'l', '+'}, {187, 'k', '+'}, {200, 'm', '+'}, {188, 'j', '+'}, {205, 'q', '-'}, {186, 'x', '|'},
    {204, 't', '+'}, {185, 'u', '+'}, {203, 'w', '+'}, {202, 'v', '+'}, {206, 'n', '+'}, {218, 'l', '+'},
    {191, 'k', '+'}, {192, 'm', '+'}, {217, 'j', '+'}, {196, 'q', '-'}, {179, 'x', '|'}, {195, 't', '+'},
    {180, 'u', '+'}, {194, 'w', '+'}, {193, 'v', '+'}, {197, 'n', '+'}, {219, '0', '#'}, {176, 'a', '#'},
    {177, 'a', '#'}, {178, 'a', '#'}, {24, '-', '^'},  {25, '.', 'v'},  {26, '+', '>'},  {27, ',', '<'},
    {248, 'f', 'o'}, {241, 'g', '+'}, {249, '~', '.'}, {250, '~', '.'}, {254, '~', '#'}, {251, 0, 'v'},
    {0, 0, ' '},     {255, 0, ' '},
};

const FallbackGlyph* fallbackGlyph(unsigned char byte) {
  for (const FallbackGlyph& glyph : kFallbackGlyphs) {
    if (glyph.byte == byte) return &glyph;
  }
  return nullptr;
}

char asciiStandIn(unsigned char byte) {
  if (byte >= 32 && byte < 127) return static_cast<char>(byte);
  const FallbackGlyph* glyph = fallbackGlyph(byte);
  return glyph != nullptr ? glyph->ascii : '?';
}

// Terminal key codes and the DOS scan codes they stand for.
struct ExtendedKey {
  int curses;
  int scanCode;
};
const ExtendedKey kExtendedKeys[] = {
    {KEY_F(1), 59},  {KEY_F(2), 60}, {KEY_F(3), 61}, {KEY_F(4), 62},  {KEY_F(5), 63},   {KEY_F(6), 64},
    {KEY_F(7), 65},  {KEY_F(8), 66}, {KEY_F(9), 67}, {KEY_F(10), 68}, {KEY_F(11), 133}, {KEY_F(12), 134},
    {KEY_HOME, 71},  {KEY_A1, 71},   {KEY_UP, 72},   {KEY_PPAGE, 73}, {KEY_A3, 73},     {KEY_LEFT, 75},
    {KEY_RIGHT, 77}, {KEY_END, 79},  {KEY_C1, 79},   {KEY_DOWN, 80},  {KEY_NPAGE, 81},  {KEY_C3, 81},
    {KEY_IC, 82},    {KEY_DC, 83},   {KEY_BTAB, 15},
};

std::string functionKeyText(int code) {
  if (code == KEY_ENTER) return std::string(1, keys::kEnter);
  if (code == KEY_BACKSPACE) return "\b";
  for (const ExtendedKey& key : kExtendedKeys) {
    if (key.curses == code) return keys::extended(key.scanCode);
  }
  return {};
}

// Ctrl-@ (the NUL byte) is an extended key on DOS, as its keyboard gave it.
constexpr int kCtrlAtScanCode = 3;

std::string characterKeyText(wint_t c) {
  if (c == 0) return keys::extended(kCtrlAtScanCode);
  if (c == '\r' || c == '\n') return std::string(1, keys::kEnter);
  if (c == 127 || c == 8) return "\b";
  if (c < 32) return std::string(1, static_cast<char>(c));
  int byte = unicodeToCp437(static_cast<char32_t>(c));
  if (byte < 32 || byte == 127) return {};
  return std::string(1, static_cast<char>(byte));
}

// Key sequences of xterm, tmux, screen, the Linux console, PuTTY and rxvt
// that a terminfo entry may lack; each is taught to ncurses unless the
// entry already binds it.
struct KeySequence {
  const char* bytes;
  int curses;
};
constexpr KeySequence kKeySequences[] = {
    {"\033[1~", KEY_HOME},   {"\033[7~", KEY_HOME},  {"\033[H", KEY_HOME},    {"\033OH", KEY_HOME},
    {"\033[4~", KEY_END},    {"\033[8~", KEY_END},   {"\033[F", KEY_END},     {"\033OF", KEY_END},
    {"\033[2~", KEY_IC},     {"\033[3~", KEY_DC},    {"\033[5~", KEY_PPAGE},  {"\033[6~", KEY_NPAGE},
    {"\033[A", KEY_UP},      {"\033[B", KEY_DOWN},   {"\033[C", KEY_RIGHT},   {"\033[D", KEY_LEFT},
    {"\033OA", KEY_UP},      {"\033OB", KEY_DOWN},   {"\033OC", KEY_RIGHT},   {"\033OD", KEY_LEFT},
    {"\033OP", KEY_F(1)},    {"\033OQ", KEY_F(2)},   {"\033OR", KEY_F(3)},    {"\033OS", KEY_F(4)},
    {"\033[11~", KEY_F(1)},  {"\033[12~", KEY_F(2)}, {"\033[13~", KEY_F(3)},  {"\033[14~", KEY_F(4)},
    {"\033[[A", KEY_F(1)},   {"\033[[B", KEY_F(2)},  {"\033[[C", KEY_F(3)},   {"\033[[D", KEY_F(4)},
    {"\033[[E", KEY_F(5)},   {"\033[15~", KEY_F(5)}, {"\033[17~", KEY_F(6)},  {"\033[18~", KEY_F(7)},
    {"\033[19~", KEY_F(8)},  {"\033[20~", KEY_F(9)}, {"\033[21~", KEY_F(10)}, {"\033[23~", KEY_F(11)},
    {"\033[24~", KEY_F(12)}, {"\033[Z", KEY_BTAB},
};

void defineCommonKeys() {
  for (const KeySequence& key : kKeySequences) {
    if (key_defined(key.bytes) == 0) define_key(key.bytes, key.curses);
  }
}

bool localeIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

}  // namespace

/// The terminal side: what the terminal shows now, the flicker marks being
/// shown, the colour pairs made so far.
struct TerminalConsole::Impl {
  // A cell written and restored within a frame. Only one restored in
  // consecutive frames is a flicker mark (the idle marks, the "?"): a list
  // that blanks and rewrites its rows once must not blink.
  struct FlickerMark {
    Cell between;
    SteadyClock::time_point lastSeen;
    std::uint64_t lastFrame = 0;
    int streak = 0;
  };

  explicit Impl(Screen& model) : screen(model) { displayed.fill(kUnknownCell); }

  void start();
  /// Draws what changed. Flicker marks show their in-between content on
  /// alternate frames only while keys are polled; a frame drawn during
  /// long work or before an outside program shows the final content.
  void render(bool flickering = false);
  void repaintAll();
  void showTooSmallNotice();
  bool fitsTerminal() const { return LINES >= kLeastRows && COLS >= Screen::kColumns; }
  /// The model rows hidden above a 24-row terminal: row 1 while row 25
  /// holds something printed since the last clear.
  int hiddenRows() const { return LINES < Screen::kRows && screen.row25Written() ? 1 : 0; }
  /// Throws Interrupted once for a signal recorded since the last check.
  void checkSignals();
  bool show(int index, const Cell& cell);
  void draw(int index, const Cell& cell);
  short pairFor(int fg, int bg);
  std::string readKey();
  void dropEscapeSequence(int kind, wint_t next);
  void placeCursorForShell();
  int lastShownRow() const;
  void printFarewell() const;

  Screen& screen;
  bool utf8 = false;
  bool colours = false;
  bool brightColours = false;
  bool alternateScreen = false;
  bool finished = false;
  bool tooSmall = false;
  bool interruptIsKey = false;
  bool interruptThrown = false;
  bool dimmed = false;
  int keyWaitMs = kKeyWaitMs;
  int shownFromRow = 0;  // hiddenRows() as last drawn
  std::string causeToReport;
  std::array<Cell, Screen::kCells> displayed{};
  std::map<int, FlickerMark> flicker;
  std::array<short, 16 * 8> pairs{};
  short nextPair = 1;
  SteadyClock::time_point lastFrame{};
  std::uint64_t frameNumber = 0;
};

void TerminalConsole::Impl::start() {
  std::setlocale(LC_ALL, "");
  utf8 = localeIsUtf8();
  catchSignals();
  if (newterm(nullptr, stdout, stdin) == nullptr) {
    releaseSignals();
    throw FatalError("cannot open the terminal (newterm)");
  }
  saveResetBytes();
  defineCommonKeys();
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  set_escdelay(kEscDelayMs);
  wtimeout(stdscr, keyWaitMs);
  curs_set(0);
  colours = has_colors();
  if (colours) {
    start_color();
    brightColours = COLORS >= 16;
  }
  const char* enterAlternate = terminfoString("smcup");
  alternateScreen = enterAlternate != nullptr && *enterAlternate != '\0';
  tooSmall = !fitsTerminal();
  repaintAll();
}

short TerminalConsole::Impl::pairFor(int fg, int bg) {
  if (!colours) return 0;
  int shownFg = brightColours ? fg : fg & 7;
  auto slot = static_cast<std::size_t>(shownFg * 8 + bg);
  if (pairs[slot] == 0 && nextPair < COLOR_PAIRS) {
    short curses =
        fg >= 8 && brightColours ? static_cast<short>(kCursesColour[fg & 7] + 8) : kCursesColour[fg & 7];
    init_pair(nextPair, curses, kCursesColour[static_cast<std::size_t>(bg)]);
    pairs[slot] = nextPair++;
  }
  return pairs[slot];
}

void TerminalConsole::Impl::draw(int index, const Cell& cell) {
  int y = index / Screen::kColumns - shownFromRow;
  int x = index % Screen::kColumns;
  if (y < 0 || y >= LINES) return;
  // Dimmed, every colour shows in its dark half and at reduced intensity.
  const int fg = dimmed ? cell.fg % 8 : cell.fg;
  attr_t attributes = dimmed ? A_DIM : fg >= 8 && !brightColours ? A_BOLD : A_NORMAL;
  short pair = pairFor(fg, cell.bg);
  if (utf8) {
    wchar_t text[2] = {static_cast<wchar_t>(cp437ToUnicode(cell.ch)), L'\0'};
    cchar_t shown;
    setcchar(&shown, text, attributes, pair, nullptr);
    mvadd_wch(y, x, &shown);
    return;
  }
  const FallbackGlyph* glyph = fallbackGlyph(cell.ch);
  chtype base = glyph != nullptr && glyph->acs != 0
                    ? NCURSES_ACS(glyph->acs)
                    : static_cast<chtype>(static_cast<unsigned char>(asciiStandIn(cell.ch)));
  mvaddch(y, x, base | attributes | static_cast<chtype>(COLOR_PAIR(pair)));
}

bool TerminalConsole::Impl::show(int index, const Cell& cell) {
  auto i = static_cast<std::size_t>(index);
  if (displayed[i] == cell) return false;
  draw(index, cell);
  displayed[i] = cell;
  return true;
}

void TerminalConsole::Impl::render(bool flickering) {
  auto now = SteadyClock::now();
  lastFrame = now;
  ++frameNumber;
  if (!tooSmall && hiddenRows() != shownFromRow) {
    repaintAll();
    return;
  }
  Screen::Changes changes = screen.takeChanges();
  if (tooSmall) return;
  bool drew = false;
  for (int i = 0; i < Screen::kCells; ++i) {
    auto at = static_cast<std::size_t>(i);
    if (changes.changed[at]) {
      flicker.erase(i);
      drew |= show(i, screen.cell(i));
    } else if (changes.flicker[at]) {
      FlickerMark& mark = flicker[i];
      mark.streak = mark.lastFrame + 1 == frameNumber ? mark.streak + 1 : 1;
      mark.between = *changes.flicker[at];
      mark.lastSeen = now;
      mark.lastFrame = frameNumber;
    }
  }
  bool betweenPhase = (now.time_since_epoch() / kFlickerPhase) % 2 == 1;
  for (auto mark = flicker.begin(); mark != flicker.end();) {
    bool settled = now - mark->second.lastSeen > kFlickerHold;
    bool repeated = mark->second.streak >= 2;
    const Cell& wanted =
        flickering && betweenPhase && repeated && !settled ? mark->second.between : screen.cell(mark->first);
    drew |= show(mark->first, wanted);
    mark = settled ? flicker.erase(mark) : std::next(mark);
  }
  if (drew) wrefresh(stdscr);
}

void TerminalConsole::Impl::repaintAll() {
  screen.takeChanges();
  flicker.clear();
  displayed.fill(kUnknownCell);
  shownFromRow = hiddenRows();
  werase(stdscr);
  clearok(curscr, TRUE);
  if (tooSmall) {
    showTooSmallNotice();
    return;
  }
  for (int i = 0; i < Screen::kCells; ++i) show(i, screen.cell(i));
  wrefresh(stdscr);
  lastFrame = SteadyClock::now();
}

void TerminalConsole::Impl::showTooSmallNotice() {
  mvaddnstr(0, 0, kTooSmallNotice, COLS);
  wrefresh(stdscr);
}

std::string TerminalConsole::Impl::readKey() {
  wint_t c = 0;
  int kind = wget_wch(stdscr, &c);
  if (kind == ERR) return {};
  if (kind == KEY_CODE_YES && c == KEY_RESIZE) {
    tooSmall = !fitsTerminal();
    repaintAll();
    return {};
  }
  // Keys pressed behind the notice are thrown away: nothing they could act
  // on is in view.
  if (tooSmall) return {};
  if (kind == OK && c == static_cast<wint_t>(keys::kEsc)) {
    // An Esc with more bytes behind it at once is an Alt chord or a key
    // sequence ncurses does not know: neither is the Esc key.
    wtimeout(stdscr, 0);
    wint_t next = 0;
    int nextKind = wget_wch(stdscr, &next);
    if (nextKind != ERR) dropEscapeSequence(nextKind, next);
    wtimeout(stdscr, keyWaitMs);
    return nextKind == ERR ? std::string(1, keys::kEsc) : std::string{};
  }
  return kind == KEY_CODE_YES ? functionKeyText(static_cast<int>(c)) : characterKeyText(c);
}

// Reads the rest of an escape sequence that began with Esc and `next`:
// a CSI sequence ("[" parameters final byte), an SS3 one ("O" byte), or a
// single character (an Alt chord). The bytes of one sequence arrive
// together, so only the escape delay is waited for each.
void TerminalConsole::Impl::dropEscapeSequence(int kind, wint_t next) {
  if (kind != OK || (next != '[' && next != 'O')) return;
  wtimeout(stdscr, kEscDelayMs);
  wint_t c = 0;
  if (next == 'O') {
    wget_wch(stdscr, &c);
    return;
  }
  // Parameter and intermediate bytes are 0x20-0x3F; the final byte ends it.
  while (wget_wch(stdscr, &c) == OK && c >= 0x20 && c < 0x40) {
  }
}

void TerminalConsole::Impl::checkSignals() {
  if (pendingSignal() == 0 || interruptThrown) return;
  int signal = pendingSignal();
  if (signal == SIGINT && interruptIsKey) return;
  clearPendingSignal();
  interruptThrown = true;
  throw Interrupted{signal};
}

void TerminalConsole::Impl::placeCursorForShell() {
  int row = screen.cursorRow();
  int col = screen.cursorColumn();
  if (!tooSmall) wmove(stdscr, row - 1 - shownFromRow, col - 1);
  curs_set(1);
  wrefresh(stdscr);
}

int TerminalConsole::Impl::lastShownRow() const {
  // Lines the program ended count even when empty (the farewell's last
  // empty line), so the shell prompt stands where DOS would put it.
  int row = screen.cursorColumn() == 1 ? screen.cursorRow() - 1 : screen.cursorRow();
  for (int r = Screen::kRows; r > row; --r) {
    if (screen.rowText(r).find_first_not_of(kBlankBytes) != std::string::npos) return r;
  }
  return row;
}

void TerminalConsole::Impl::printFarewell() const {
  for (int row = 1; row <= lastShownRow(); ++row) {
    std::string text = screen.rowText(row);
    text.erase(text.find_last_not_of(kBlankBytes) + 1);
    if (utf8) {
      text = cp437ToUtf8(text);
    } else {
      for (char& c : text) c = asciiStandIn(static_cast<unsigned char>(c));
    }
    std::fputs(text.c_str(), stdout);
    std::fputc('\n', stdout);
  }
  std::fflush(stdout);
}

TerminalConsole::TerminalConsole() : impl_(std::make_unique<Impl>(screen())) { impl_->start(); }

TerminalConsole::~TerminalConsole() { finish(); }

std::string TerminalConsole::pollKey() {
  impl_->checkSignals();
  if (impl_->interruptIsKey && pendingSignal() == SIGINT) {
    clearPendingSignal();
    return std::string(1, '\x03');
  }
  impl_->render(true);
  std::string key = impl_->readKey();
  impl_->checkSignals();
  return key;
}

void TerminalConsole::beep() { ::beep(); }

void TerminalConsole::refresh() {
  impl_->checkSignals();
  if (SteadyClock::now() - impl_->lastFrame >= kFrameInterval) impl_->render();
}

void TerminalConsole::pause(std::chrono::microseconds length) {
  refresh();
  std::this_thread::sleep_for(length);
}

ClockReading TerminalConsole::now() { return readSystemClock(); }

void TerminalConsole::limitKeyWait(std::chrono::milliseconds longest) {
  impl_->keyWaitMs = std::min(kKeyWaitMs, static_cast<int>(longest.count()));
  wtimeout(stdscr, impl_->keyWaitMs);
}

void TerminalConsole::dim(bool on) {
  if (impl_->dimmed == on) return;
  impl_->dimmed = on;
  impl_->repaintAll();
}

void TerminalConsole::handOverTerminal() {
  impl_->render();
  setTerminalHandedOver(true);
  impl_->placeCursorForShell();
  keypad(stdscr, FALSE);
  def_prog_mode();
  // Shell modes without leaving the alternate screen: the program's screen
  // stays in view, and output of the outside program lands at its cursor.
  reset_shell_mode();
  std::fflush(stdout);
}

void TerminalConsole::takeBackTerminal() {
  reset_prog_mode();
  setTerminalHandedOver(false);
  // An outside program that used the alternate screen itself may have left
  // it. putp goes through stdio: flushed at once, before ncurses writes.
  if (impl_->alternateScreen) {
    putp(terminfoString("smcup"));
    std::fflush(stdout);
  }
  keypad(stdscr, TRUE);
  curs_set(0);
  impl_->tooSmall = !impl_->fitsTerminal();
  impl_->repaintAll();
}

void TerminalConsole::finish() {
  if (impl_->finished) return;
  impl_->finished = true;
  impl_->render();
  curs_set(1);
  wrefresh(stdscr);
  endwin();
  releaseSignals();
  // Without an alternate screen the text is still in view; with one, it is
  // printed again so it stays above the shell prompt.
  if (impl_->alternateScreen) impl_->printFarewell();
  if (!impl_->causeToReport.empty()) std::fprintf(stderr, "quorvist: %s\n", impl_->causeToReport.c_str());
}

void TerminalConsole::readInterruptAsKey(bool on) { impl_->interruptIsKey = on; }

void TerminalConsole::reportAfterExit(const std::string& cause) { impl_->causeToReport = cause; }

std::string terminalProblem() {
  if (isatty(STDIN_FILENO) == 0) return "standard input is not a terminal";
  if (isatty(STDOUT_FILENO) == 0) return "standard output is not a terminal";
  const char* type = std::getenv("TERM");
  if (type == nullptr || *type == '\0') return "TERM is not set, so the terminal type is unknown";
  int error = 0;
  if (setupterm(type, STDOUT_FILENO, &error) != OK) {
    return error == -1 ? "no terminfo database to describe TERM=" + std::string(type)
                       : "unknown terminal type TERM=" + std::string(type);
  }
  bool addressable = terminfoString("cup") != nullptr && tigetflag("gn") <= 0 && tigetflag("hc") <= 0;
  del_curterm(cur_term);
  if (!addressable) return "the terminal TERM=" + std::string(type) + " cannot place the cursor";
  return {};
}

}  // namespace quorvist
