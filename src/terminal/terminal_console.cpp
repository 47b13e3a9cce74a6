#include "terminal/terminal_console.h"

#include <curses.h>
#include <langinfo.h>
#include <sys/ioctl.h>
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
#include <string_view>
#include <thread>

#include "console/cp437.h"
#include "console/ending_signals.h"
#include "console/fatal_error.h"
#include "console/interrupted.h"
#include "terminal/frame_plan.h"
#include "terminal/glyph_fallback.h"
#include "terminal/key_decoder.h"
#include "terminal/terminal_restore.h"

namespace quorvist {

namespace {

using SteadyClock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int kEscDelayMs = 25;  // a lone Esc registers at once
constexpr int kKeyWaitMs = 15;   // the longest pollKey() waits for a key
constexpr milliseconds kFrameInterval{30};
constexpr int kLeastRows = Screen::kRows - 1;  // 24 rows show the 25 through a window
constexpr const char* kTooSmallNotice = "QUORVIST needs a terminal of at least 80x24";
constexpr std::string_view kBlankBytes{" \0\xFF", 3};  // bytes that show as a blank

// DOS colour numbers 0-7 as curses colours: the two orders differ.
constexpr std::array<short, 8> kCursesColour = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                                COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

void defineCommonKeys() {
  for (const KeySequence& key : commonKeySequences()) {
    if (key_defined(key.bytes) == 0) define_key(key.bytes, key.code);
  }
}

// NO_COLOR (any value but the empty one) asks for no colour at all.
bool coloursRefused() {
  const char* noColour = std::getenv("NO_COLOR");
  return noColour != nullptr && *noColour != '\0';
}

// The Linux console in UTF-8 mode ignores the switch to the line-drawing
// set, so its box characters come out as the letters "lqqk x".
bool lineDrawingHonoured() {
  const char* type = std::getenv("TERM");
  return type == nullptr || std::string_view(type).substr(0, 5) != "linux";
}

constexpr int kSelectionColour = 14;  // yellow: the selected row and its marks
constexpr int kPlainTextColour = 15;

bool localeIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

}  // namespace

/// The terminal side: what the terminal shows now, the keys being read,
/// the colour pairs made so far.
struct TerminalConsole::Impl {
  explicit Impl(Screen& model) : screen(model) {}

  void start();
  /// Draws what changed. Flicker marks show their in-between content on
  /// alternate frames only while keys are polled; a frame drawn during
  /// long work or before an outside program shows the final content.
  void render(bool flickering = false);
  void repaintAll();
  void showTooSmallNotice();
  /// A resize seen outside the keys (during long work or an outside
  /// program) is answered at once: the notice, or the whole screen drawn
  /// again. True when the size had changed.
  bool answerResize();
  bool fitsTerminal() const { return LINES >= kLeastRows && COLS >= Screen::kColumns; }
  /// The model rows hidden above a 24-row terminal: row 1 while row 25
  /// holds something printed since the last clear.
  int hiddenRows() const { return LINES < Screen::kRows && screen.row25Written() ? 1 : 0; }
  /// Throws Interrupted once for a signal recorded since the last check.
  void checkSignals();
  void draw(int index, const Cell& cell);
  short pairFor(int fg, int bg);
  attr_t attributesFor(const Cell& cell) const;
  std::string readKey();
  void placeCursorForShell();
  int lastShownRow() const;
  void printFarewell() const;

  Screen& screen;
  bool utf8 = false;
  bool lineDrawing = true;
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
  FramePlan plan;
  FramePlan::Draw drawCell = [this](int index, const Cell& cell) { draw(index, cell); };
  KeyDecoder decoder{milliseconds{kEscDelayMs}};
  std::array<short, 16 * 8> pairs{};
  short nextPair = 1;
  SteadyClock::time_point lastFrame{};
};

void TerminalConsole::Impl::start() {
  std::setlocale(LC_ALL, "");
  utf8 = localeIsUtf8();
  lineDrawing = lineDrawingHonoured();
  guardTerminal();
  catchEndingSignals(restoreTerminalNow);
  // The size is the terminal's own, not what LINES and COLUMNS claim.
  // (use_env(FALSE) would take the terminfo entry's size instead, which
  // the Linux console's entry lacks.)
  use_tioctl(TRUE);
  if (newterm(nullptr, stdout, stdin) == nullptr) {
    releaseEndingSignals();
    releaseTerminalGuard();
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
  colours = has_colors() && !coloursRefused();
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

// Without colours, the selection shows in reverse video and the other
// bright colours in bold; with eight, the bright ones are bold. A dimmed
// screen shows at reduced intensity throughout.
attr_t TerminalConsole::Impl::attributesFor(const Cell& cell) const {
  if (dimmed) return A_DIM;
  if (!colours) {
    if (cell.fg == kSelectionColour) return A_REVERSE;
    return cell.fg >= 8 && cell.fg != kPlainTextColour ? A_BOLD : A_NORMAL;
  }
  return cell.fg >= 8 && !brightColours ? A_BOLD : A_NORMAL;
}

void TerminalConsole::Impl::draw(int index, const Cell& cell) {
  int y = index / Screen::kColumns - shownFromRow;
  int x = index % Screen::kColumns;
  if (y < 0 || y >= LINES) return;
  // Dimmed, every colour shows in its dark half.
  attr_t attributes = attributesFor(cell);
  short pair = pairFor(dimmed ? cell.fg % 8 : cell.fg, cell.bg);
  if (utf8) {
    wchar_t text[2] = {static_cast<wchar_t>(cp437ToUnicode(cell.ch)), L'\0'};
    cchar_t shown;
    setcchar(&shown, text, attributes, pair, nullptr);
    mvadd_wch(y, x, &shown);
    return;
  }
  const char letter = lineDrawing ? lineDrawingLetter(cell.ch) : '\0';
  chtype base = letter != '\0' ? NCURSES_ACS(letter)
                               : static_cast<chtype>(static_cast<unsigned char>(asciiStandIn(cell.ch)));
  mvaddch(y, x, base | attributes | static_cast<chtype>(COLOR_PAIR(pair)));
}

void TerminalConsole::Impl::render(bool flickering) {
  auto now = SteadyClock::now();
  lastFrame = now;
  if (!tooSmall && hiddenRows() != shownFromRow) {
    repaintAll();
    return;
  }
  Screen::Changes changes = screen.takeChanges();
  if (tooSmall) return;
  if (plan.drawFrame(screen, changes, now, flickering, drawCell)) wrefresh(stdscr);
}

void TerminalConsole::Impl::repaintAll() {
  screen.takeChanges();
  plan.forget();
  shownFromRow = hiddenRows();
  werase(stdscr);
  clearok(curscr, TRUE);
  if (tooSmall) {
    showTooSmallNotice();
    return;
  }
  plan.drawAll(screen, drawCell);
  wrefresh(stdscr);
  lastFrame = SteadyClock::now();
}

bool TerminalConsole::Impl::answerResize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || (size.ws_row == LINES && size.ws_col == COLS)) {
    return false;
  }
  resizeterm(size.ws_row, size.ws_col);
  tooSmall = !fitsTerminal();
  repaintAll();
  return true;
}

void TerminalConsole::Impl::showTooSmallNotice() {
  mvaddnstr(0, 0, kTooSmallNotice, COLS);
  wrefresh(stdscr);
}

std::string TerminalConsole::Impl::readKey() {
  std::string key;
  do {
    wint_t c = 0;
    int kind = wget_wch(stdscr, &c);
    auto now = SteadyClock::now();
    if (kind == ERR) {
      key = decoder.expire(now);
    } else if (kind == KEY_CODE_YES && c == KEY_RESIZE) {
      decoder.reset();
      tooSmall = !fitsTerminal();
      repaintAll();
      break;
    } else if (tooSmall) {
      // Keys pressed behind the notice are thrown away: nothing they could
      // act on is in view.
      decoder.reset();
      break;
    } else {
      auto input = kind == KEY_CODE_YES ? TerminalInput::Kind::keyCode : TerminalInput::Kind::character;
      key = decoder.add({input, static_cast<std::uint32_t>(c)}, now);
    }
    if (decoder.pending()) wtimeout(stdscr, static_cast<int>(decoder.wait(now).count()));
  } while (key.empty() && decoder.pending());
  wtimeout(stdscr, keyWaitMs);
  return key;
}

void TerminalConsole::Impl::checkSignals() {
  if (pendingEndingSignal() == 0 || interruptThrown) return;
  int signal = pendingEndingSignal();
  if (signal == SIGINT && interruptIsKey) return;
  clearPendingEndingSignal();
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
  if (impl_->interruptIsKey && pendingEndingSignal() == SIGINT) {
    clearPendingEndingSignal();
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
  if (SteadyClock::now() - impl_->lastFrame >= kFrameInterval && !impl_->answerResize()) impl_->render();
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

void TerminalConsole::whileHandedOver() {
  if (programHasTerminal()) impl_->answerResize();
}

void TerminalConsole::dropTypedKeys() {
  flushinp();
  impl_->decoder.reset();
}

void TerminalConsole::finish() {
  if (impl_->finished) return;
  impl_->finished = true;
  impl_->render();
  curs_set(1);
  wrefresh(stdscr);
  endwin();
  releaseEndingSignals();
  releaseTerminalGuard();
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
