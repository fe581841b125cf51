/*
 * Checks DES text encryption, Base64 and MD5 against fixed answers, and checks what they give for
 * malformed input. Encryption pads the text, encrypts it and encodes the result as Base64;
 * decryption goes the other way, and a failure at any of its stages shows as empty text. Base64 on
 * its own reports failure as no value instead.
 */
#include "engine/io/Des.h"

#include <gtest/gtest.h>

#include "engine/io/Base64.h"
#include "engine/io/Md5.h"

using engine::Des;

// Known answers computed with an independent DES-CBC implementation (key = IV, PKCS#7).
TEST(Des, KnownAnswersForTheGameKeys) {
    struct Case {
        const char* key;
        const char* plain;
        const char* base64;
    } cases[] = {
        {"tx9d26ek", "", "WfVhrJdPKnE="},
        {"tx9d26ek", "Hello, World!", "Lfdw3461sanZrUjo2gog5A=="},
        {"tx9d26ek", "{\"playerName\":\"ŻÓŁW\",\"money\":1000}",
         "Kz80SiuQjyqa/wus84pu8TuVWSWCB6UTwgGvYkE8BOxPWmuG/VdvOg=="},
        {"wp7c61ua", "", "EfYocQeZLwo="},
        {"wp7c61ua", "Hello, World!", "e4L3+C0odZtWvHvs8T3PFw=="},
        {"qm51w4rz", "", "ddHGVitnels="},
        {"qm51w4rz", "{\"playerName\":\"ŻÓŁW\",\"money\":1000}",
         "CY1MZHk2NWB4SZq346GjJFPUShRgv+ai+8S6OgH0gMiaYVyGaglxVg=="},
    };
    for (auto c : cases) {
        EXPECT_EQ(Des::EncryptToBase64(c.plain, c.key), c.base64) << c.key << " " << c.plain;
        EXPECT_EQ(Des::DecryptFromBase64(c.base64, c.key), c.plain) << c.key << " " << c.base64;
    }
}

TEST(Des, BadInputDecryptsToEmptyText) {
    std::string good = Des::EncryptToBase64("Hello, World!", "tx9d26ek");
    const char* bad[] = {
        "not base64!",         // no Base64
        "QUJD",                // 3 bytes: no multiple of 8
        "",                    // nothing
        "WfVhrJdPKnE",         // padding missing
        "AAAAAAAAAAA=",        // one block that does not unpad
    };
    for (auto text : bad) EXPECT_EQ(Des::DecryptFromBase64(text, "tx9d26ek"), "") << text;
    // The text itself is well formed here, so the refusal has to come from the padding, which does
    // not fit after decrypting with another key.
    EXPECT_EQ(Des::DecryptFromBase64(good, "wp7c61ua"), "");  // wrong key
    // A key has to be exactly 8 bytes. One of 5 or 13 is refused in both directions, not padded or
    // cut.
    EXPECT_EQ(Des::DecryptFromBase64(good, "short"), "");
    EXPECT_EQ(Des::EncryptToBase64("x", "much too long"), "");
}

TEST(Des, EmptyTextIsOneBlock) {
    std::string b64 = Des::EncryptToBase64("", "qm51w4rz");
    // Padding fills a whole block when there is no text. Eight bytes make two full groups of three
    // and one of two, hence 12 characters and a single '='.
    EXPECT_EQ(b64.size(), 12u);
    EXPECT_EQ(b64.back(), '=');
    EXPECT_EQ(engine::Base64::Decode(b64)->size(), 8u);
}

TEST(Base64, RoundTripsEveryByteAndRejectsMalformedText) {
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    // Lengths 0 to 3 leave each possible remainder of a division by three. 256 bytes give 344
    // characters, long enough to show that the text is not broken into lines.
    for (size_t n : {0u, 1u, 2u, 3u, 256u}) {
        std::string bytes = all.substr(0, n);
        std::string text = engine::Base64::Encode(bytes);
        EXPECT_EQ(text.find('\n'), std::string::npos);
        // The "?" keeps a failed decode apart from a correct empty result when n is 0.
        EXPECT_EQ(engine::Base64::Decode(text).value_or("?"), bytes);
    }
    EXPECT_EQ(engine::Base64::Encode("ab"), "YWI=");
    // In turn: padding in the middle, too much padding, missing padding, a space inside and a line
    // break at the end.
    for (auto text : {"YW=I", "Y===", "YWI", "YW I", "YWI=\n"}) EXPECT_FALSE(engine::Base64::Decode(text)) << text;
}

TEST(Md5, KnownAnswers) {
    struct Case {
        const char* in;
        const char* hex;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {"Zażółć", "f1607cd9abc293d131af748f41dc9556"},  // hashed as UTF-8
    };
    for (auto c : cases) EXPECT_EQ(engine::Md5::Hex(c.in), c.hex) << c.in;
}
