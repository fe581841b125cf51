// MD5 digests of texts for the signed server requests.
#pragma once
#include <string>
#include <string_view>

class HashStringGenerator {
public:
    // 32 lower-case hexadecimal digits of the MD5 of the text's UTF-8 bytes; "" when none comes out.
    static std::string GenerateMd5Hash(std::string_view input);
};
