// pictview: shows a PNG picture in the terminal until a key is pressed.
//
// The front end starts it as `pictview <file.png> 640` with its standard
// output sent to the null device, so the viewer opens /dev/tty itself and
// draws there. It fits the picture into the terminal above a status line,
// waits for one key, and gives the terminal back in the modes and with the
// screen it found. The screen is handled through the terminal's terminfo
// entry; the picture is drawn in sixel or kitty graphics where libchafa's
// terminal database says the terminal has them, in symbols elsewhere, with
// as many colours as the terminfo entry names (none under NO_COLOR).

#include <chafa.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "png_image_file.h"
#include "screen_control.h"

namespace quorvist {
namespace {

constexpr int kExitShown = 0;
constexpr int kExitNotShown = 1;
constexpr int kExitUsage = 2;

constexpr std::string_view kPrompt = "Press any key...";
// Bytes that follow a key this quickly belong to it (the rest of an escape
// sequence), and must not be left for the program that started the viewer.
constexpr int kKeyTailMilliseconds = 50;
// Cell width over cell height when the terminal does not tell its pixels.
constexpr float kUsualFontRatio = 0.5F;

template <auto release>
struct Releaser {
  template <typename T>
  void operator()(T* object) const {
    release(object);
  }
};
using SymbolMap = std::unique_ptr<ChafaSymbolMap, Releaser<chafa_symbol_map_unref>>;
using CanvasConfig = std::unique_ptr<ChafaCanvasConfig, Releaser<chafa_canvas_config_unref>>;
using Canvas = std::unique_ptr<ChafaCanvas, Releaser<chafa_canvas_unref>>;
using TermInfo = std::unique_ptr<ChafaTermInfo, Releaser<chafa_term_info_unref>>;
using Text = std::unique_ptr<GString, Releaser<[](GString* text) { g_string_free(text, TRUE); }>>;

constexpr auto kUnicodeSymbols =
    static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_BORDER | CHAFA_SYMBOL_TAG_SPACE);
// The Linux console's fonts hold the half blocks, not the finer shapes.
constexpr auto kConsoleSymbols =
    static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_HALF | CHAFA_SYMBOL_TAG_SOLID | CHAFA_SYMBOL_TAG_SPACE);

// How the terminal can show a picture.
struct TerminalStyle {
  bool plain;  // no control sequences at all: the picture is printed as lines
  ChafaCanvasMode canvasMode;
  ChafaPixelMode pixelMode;
  ChafaSymbolTags symbols;
};

struct TerminalSize {
  int columns;
  int rows;
  float fontRatio;
  int cellWidth;  // in pixels, 0 where the terminal does not tell
  int cellHeight;
};

// What one screenful shows: body rows (which may hold colour sequences) and
// the status line on the last row.
struct Page {
  std::vector<std::string> rows;
  int width;     // in cells
  int height;    // in cells: graphics may fill several rows with one text
  bool centred;  // a picture stands in the middle, a message at the top left
  std::string status;
};

// The signal handlers restore the terminal, so what they need lives here.
struct SavedTerminal {
  int fd = -1;
  termios modes{};
  bool screenTaken = false;
  std::string giveBack;  // set before the handlers are installed, then only read
};
SavedTerminal savedTerminal;
// Set by a resize, and by a continue after a stop (the shell may have
// written over the picture meanwhile): the page is drawn again.
volatile sig_atomic_t resized = 0;

std::string_view environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The canvas mode the terminal's colours allow: NO_COLOR (any value but the
// empty one) gives reverse video alone; the Linux console (8 colours in its
// entry) shows 16 foreground colours on 8 backgrounds.
ChafaCanvasMode canvasModeFor(int colours, bool linuxConsole) {
  const std::string_view noColour = environment("NO_COLOR");
  if (!noColour.empty() || colours < 8) return CHAFA_CANVAS_MODE_FGBG_BGFG;
  if (colours < 16) return linuxConsole ? CHAFA_CANVAS_MODE_INDEXED_16_8 : CHAFA_CANVAS_MODE_INDEXED_8;
  if (colours < 256) return CHAFA_CANVAS_MODE_INDEXED_16;
  const std::string_view colourTerm = environment("COLORTERM");
  return colourTerm == "truecolor" || colourTerm == "24bit" ? CHAFA_CANVAS_MODE_TRUECOLOR
                                                            : CHAFA_CANVAS_MODE_INDEXED_256;
}

TerminalStyle detectStyle(const ScreenControl& control, const ChafaTermInfo* termInfo) {
  if (control.plain()) {
    return {true, CHAFA_CANVAS_MODE_FGBG, CHAFA_PIXEL_MODE_SYMBOLS, CHAFA_SYMBOL_TAG_ASCII};
  }
  const bool linuxConsole = environment("TERM").substr(0, 5) == "linux";
  const ChafaCanvasMode mode = canvasModeFor(control.colours, linuxConsole);
  // Graphics carry colour of their own, so NO_COLOR keeps to symbols.
  ChafaPixelMode pixels = CHAFA_PIXEL_MODE_SYMBOLS;
  const bool colour = mode != CHAFA_CANVAS_MODE_FGBG_BGFG;
  if (colour && chafa_term_info_have_seq(termInfo, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1)) {
    pixels = CHAFA_PIXEL_MODE_KITTY;
  } else if (colour && chafa_term_info_have_seq(termInfo, CHAFA_TERM_SEQ_BEGIN_SIXELS)) {
    pixels = CHAFA_PIXEL_MODE_SIXELS;
  }
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) return {false, mode, pixels, CHAFA_SYMBOL_TAG_ASCII};
  return {false, mode, pixels, linuxConsole ? kConsoleSymbols : kUnicodeSymbols};
}

TerminalSize querySize(int fd) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
    return {80, 25, kUsualFontRatio, 0, 0};
  }
  if (size.ws_xpixel == 0 || size.ws_ypixel == 0) return {size.ws_col, size.ws_row, kUsualFontRatio, 0, 0};
  const int cellWidth = size.ws_xpixel / size.ws_col;
  const int cellHeight = size.ws_ypixel / size.ws_row;
  const float ratio = static_cast<float>(cellWidth) / static_cast<float>(std::max(cellHeight, 1));
  return {size.ws_col, size.ws_row, ratio, cellWidth, cellHeight};
}

std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The picture fitted into `area`, one text per cell row.
Page renderPicture(const RgbaPicture& picture, const TerminalStyle& style, ChafaTermInfo* termInfo,
                   TerminalSize area) {
  gint width = area.columns;
  gint height = area.rows;
  chafa_calc_canvas_geometry(picture.width, picture.height, &width, &height, area.fontRatio, TRUE, FALSE);
  SymbolMap symbols(chafa_symbol_map_new());
  chafa_symbol_map_add_by_tags(symbols.get(), style.symbols);
  chafa_symbol_map_remove_by_tags(symbols.get(), CHAFA_SYMBOL_TAG_WIDE);
  CanvasConfig config(chafa_canvas_config_new());
  chafa_canvas_config_set_canvas_mode(config.get(), style.canvasMode);
  chafa_canvas_config_set_geometry(config.get(), width, height);
  chafa_canvas_config_set_symbol_map(config.get(), symbols.get());
  // Graphics need the size of a cell in pixels; without it, symbols.
  if (style.pixelMode != CHAFA_PIXEL_MODE_SYMBOLS && area.cellWidth > 0 && area.cellHeight > 0) {
    chafa_canvas_config_set_pixel_mode(config.get(), style.pixelMode);
    chafa_canvas_config_set_cell_geometry(config.get(), area.cellWidth, area.cellHeight);
  }
  // Repeating cells needs a sequence that not every terminal knows.
  chafa_canvas_config_set_optimizations(config.get(), CHAFA_OPTIMIZATION_REUSE_ATTRIBUTES);
  // Two colours alone lose the darker parts of a picture; dithering keeps them.
  if (style.plain) chafa_canvas_config_set_dither_mode(config.get(), CHAFA_DITHER_MODE_ORDERED);
  Canvas canvas(chafa_canvas_new(config.get()));
  chafa_canvas_draw_all_pixels(canvas.get(), CHAFA_PIXEL_RGBA8_UNASSOCIATED, picture.pixels.data(),
                               picture.width, picture.height, picture.width * 4);
  Text text(chafa_canvas_print(canvas.get(), termInfo));
  return {splitLines({text->str, text->len}), width, height, true, {}};
}

// `text` with its control bytes shown as "?": a file name must not send
// sequences to the terminal.
std::string printable(std::string_view text) {
  std::string shown(text);
  std::replace_if(
      shown.begin(), shown.end(),
      [](char byte) { return static_cast<unsigned char>(byte) < 0x20 || byte == 0x7F; }, '?');
  return shown;
}

// The first `columns` characters of UTF-8 `text`.
std::string_view leftColumns(std::string_view text, int columns) {
  std::size_t end = 0;
  for (int used = 0; end < text.size(); ++end) {
    const bool continuation = (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80;
    if (!continuation && used++ == columns) break;
  }
  return text.substr(0, end);
}

std::string composeScreen(const Page& page, const ScreenControl& control, bool plain, TerminalSize size) {
  const int areaRows = std::max(size.rows - 1, 1);
  const int shownRows = std::min(static_cast<int>(page.rows.size()), areaRows);
  const int top = page.centred ? std::max(areaRows - page.height, 0) / 2 : 0;
  const int left = page.centred ? std::max(size.columns - page.width, 0) / 2 : 0;
  // The last cell stays empty so the terminal never scrolls.
  const std::string status(leftColumns(page.status, size.columns - 1));
  std::string screen(plain ? "" : control.clear);
  for (int row = 0; row < shownRows; ++row) {
    screen +=
        plain ? std::string(static_cast<std::size_t>(left), ' ') : control.cursorTo(top + row + 1, left + 1);
    screen += page.rows[static_cast<std::size_t>(row)];
    screen += plain ? "\r\n" : control.resetAttributes;
  }
  screen += plain ? status : control.cursorTo(size.rows, 1) + status;
  return screen;
}

void writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

// Async-signal-safe: also run by the handlers of terminating signals.
void giveBackTerminal() {
  if (savedTerminal.screenTaken) writeAll(savedTerminal.fd, savedTerminal.giveBack);
  tcsetattr(savedTerminal.fd, TCSADRAIN, &savedTerminal.modes);
}

extern "C" void leaveOnSignal(int signalNumber) {
  giveBackTerminal();
  signal(signalNumber, SIG_DFL);
  raise(signalNumber);
}

extern "C" void noteResize(int) { resized = 1; }

void installHandlers() {
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = leaveOnSignal;
  for (const int signalNumber : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) {
    sigaction(signalNumber, &action, nullptr);
  }
  action.sa_handler = noteResize;
  sigaction(SIGWINCH, &action, nullptr);
  sigaction(SIGCONT, &action, nullptr);
  // Held back except while waiting for the key, so no resize is missed.
  sigset_t resize;
  sigemptyset(&resize);
  sigaddset(&resize, SIGWINCH);
  sigaddset(&resize, SIGCONT);
  sigprocmask(SIG_BLOCK, &resize, nullptr);
}

// Keys arrive one at a time, unechoed, and Ctrl-C counts as a key; Ctrl-Z
// stops the viewer as a job, with the program that started it.
void takeTerminal(bool plain, const ScreenControl& control) {
  termios modes = savedTerminal.modes;
  modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
  modes.c_lflag |= ISIG;
  modes.c_cc[VINTR] = _POSIX_VDISABLE;
  modes.c_cc[VQUIT] = _POSIX_VDISABLE;
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  tcsetattr(savedTerminal.fd, TCSANOW, &modes);
  if (!plain) {
    savedTerminal.screenTaken = true;
    writeAll(savedTerminal.fd, control.take);
  }
}

// Reads the first key and whatever belongs to it, then drops any other
// waiting input.
void discardKey(int fd) {
  char bytes[64];
  pollfd input{fd, POLLIN, 0};
  do {
    if (read(fd, bytes, sizeof bytes) <= 0) break;
  } while (poll(&input, 1, kKeyTailMilliseconds) > 0);
  tcflush(fd, TCIFLUSH);
}

void waitForKey(int fd, const std::function<void()>& redraw) {
  sigset_t waitMask;
  sigprocmask(SIG_BLOCK, nullptr, &waitMask);
  sigdelset(&waitMask, SIGWINCH);
  sigdelset(&waitMask, SIGCONT);
  pollfd input{fd, POLLIN, 0};
  while (ppoll(&input, 1, nullptr, &waitMask) < 0) {
    if (errno != EINTR) return;
    if (resized) {
      resized = 0;
      redraw();
    }
  }
  discardKey(fd);
}

// The width the front end passes is the DOS screen width it expected
// (640); the picture is fitted to the terminal instead, so it is only checked.
bool isScreenWidth(std::string_view text) {
  return !text.empty() && text.size() <= 5 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int showOnTerminal(int fd, const std::string& path, const PngReadResult& result) {
  savedTerminal.fd = fd;
  const ScreenControl control = readScreenControl(fd);
  savedTerminal.giveBack = control.giveBack;
  TermInfo termInfo(control.plain() ? chafa_term_info_new()
                                    : chafa_term_db_detect(chafa_term_db_get_default(), environ));
  const TerminalStyle style = detectStyle(control, termInfo.get());
  const auto pageFor = [&](TerminalSize size) {
    if (!result.picture) {
      return Page{
          {printable("Cannot show " + path + ": " + result.failure)}, 0, 1, false, std::string(kPrompt)};
    }
    TerminalSize area = size;
    area.rows = std::max(size.rows - 1, 1);
    Page page = renderPicture(*result.picture, style, termInfo.get(), area);
    page.status = printable(path) + "  " + std::string(kPrompt);
    return page;
  };
  const auto draw = [&] {
    const TerminalSize size = querySize(fd);
    writeAll(fd, composeScreen(pageFor(size), control, style.plain, size));
  };
  installHandlers();
  takeTerminal(style.plain, control);
  draw();
  // Printed lines cannot be redrawn in place, so a plain terminal keeps them.
  waitForKey(fd, [&] {
    if (!style.plain) draw();
  });
  if (style.plain) writeAll(fd, "\r\n");
  giveBackTerminal();
  return result.picture ? kExitShown : kExitNotShown;
}

int run(int argc, char** argv) {
  if (argc < 2 || argc > 3 || (argc == 3 && !isScreenWidth(argv[2]))) {
    std::fputs("Usage: pictview <file.png> [screen width]\n", stderr);
    return kExitUsage;
  }
  std::setlocale(LC_ALL, "");
  const std::string path = argv[1];
  const PngReadResult result = readPngImageFile(path);
  const int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0 || tcgetattr(fd, &savedTerminal.modes) != 0) {
    const std::string reason =
        result.picture ? "no terminal (/dev/tty: " + std::string(std::strerror(errno)) + ")" : result.failure;
    std::fprintf(stderr, "%s\n", printable("Cannot show " + path + ": " + reason).c_str());
    return kExitNotShown;
  }
  const int status = showOnTerminal(fd, path, result);
  close(fd);
  return status;
}

}  // namespace
}  // namespace quorvist

int main(int argc, char** argv) { return quorvist::run(argc, argv); }
