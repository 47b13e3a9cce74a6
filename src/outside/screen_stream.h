#pragma once

#include <string>
#include <string_view>

namespace quorvist {

class Console;

/// Shows an outside program's output on the console's screen at the
/// cursor as it arrives: UTF-8 turned into CP437, LF (or CR LF) ending a
/// line, a lone CR going back to the start of the row, tabs expanded to
/// stops every 8 columns. Each piece that arrives is rendered.
class ScreenStream {
 public:
  explicit ScreenStream(Console& console) : console_(console) {}

  void write(std::string_view bytes);
  /// Shows the unfinished line received so far (a prompt waiting for its
  /// answer) without ending it.
  void showPending();
  /// Shows what is left; an unfinished last line stays unfinished, the
  /// cursor behind it.
  void finish();

 private:
  // Prints text of the current line, ending the line or staying on it.
  void emit(std::string_view text, bool endLine);
  void process(bool atEnd);

  Console& console_;
  std::string pending_;
  long lineColumn_ = 0;
};

/// One line of outside program output as screen text: UTF-8 turned into
/// CP437 and tabs expanded, counting from `column` (0 at the line start).
std::string screenText(std::string_view line, long column = 0);

}  // namespace quorvist
