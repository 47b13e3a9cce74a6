#pragma once

namespace quorvist {

/// How a CP437 byte shows where the locale is not UTF-8.

/// The acs_map letter of the line-drawing character that stands for the
/// byte (a box side or corner, a block, an arrow), 0 for none.
char lineDrawingLetter(unsigned char byte);

/// A plain ASCII stand-in: printable ASCII as it is, a box character as
/// "+", "-" or "|", the heart that marks a favourite as "*", a blank as a
/// blank, anything else as "?".
char asciiStandIn(unsigned char byte);

}  // namespace quorvist
