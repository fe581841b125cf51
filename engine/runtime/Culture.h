// Numbers through text in one fixed culture: "." as decimal point, never the machine's locale.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine::Culture {

// Shortest text that reads back to the same value ("0.1", "3", "-2.5").
std::string FloatToString(double value);
// Fixed number of decimals, halves rounded away from zero ("1.25" with 1 -> "1.3").
std::string FloatToString(double value, int decimals);
std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<long long> ParseInt(std::string_view text);
std::string_view Trim(std::string_view text);

}  // namespace engine::Culture
