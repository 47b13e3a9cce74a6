// Numbers read from text: any text converts, and whatever it holds rounds
// and prints without undefined behaviour; a whole number's text reads
// back as the same number.
#include <string_view>

#include "console/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double value = quorvist::toValue(text);
  const long rounded = quorvist::roundHalfEven(value);
  quorvist::integerPart(value);
  if (quorvist::toValue(quorvist::numberText(rounded)) != static_cast<double>(rounded)) abort();
  return 0;
}
