// MD5 digests as 32 lower-case hexadecimal digits.
#pragma once
#include <string>
#include <string_view>

namespace engine {

class Md5 {
public:
    static std::string Hex(std::string_view bytes);
};

}  // namespace engine
