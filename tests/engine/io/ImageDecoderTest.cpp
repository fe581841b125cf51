#include "engine/io/ImageDecoder.h"

#include <gtest/gtest.h>

#include "engine/runtime/Log.h"

using engine::ImageDecoder;

TEST(ImageDecoder, DecodesPicturesWithinTheCaps) {
    const std::string png(
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x01\x08\x06\x00"
        "\x00\x00\xf4\x22\x7f\x8a\x00\x00\x00\x0e\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\x00\x42\x0d\x00\x0f\x7a\x03"
        "\x7e\x77\xe9\x7f\x97\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
        69);
    auto image = ImageDecoder::Decode(png);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 1);
    EXPECT_EQ(image->rgba, (std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 128}));

    engine::LogCapture log;
    EXPECT_FALSE(ImageDecoder::Decode(png, 1, 1));  // over the caller's cap
    const std::string huge(
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x01\x86\xa0\x00\x01\x86\xa0\x08\x06\x00"
        "\x00\x00\xa8\x52\x0b\xc8\x00\x00\x00\x09\x49\x44\x41\x54\x78\x9c\x63\x00\x00\x00\x01\x00\x01\x5e\xff\x7d\xf9"
        "\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
        66);
    EXPECT_FALSE(ImageDecoder::Decode(huge));  // 100000 x 100000 announced: refused before decoding
    EXPECT_FALSE(ImageDecoder::Decode("<html>not found</html>"));
    EXPECT_FALSE(ImageDecoder::Decode(png.substr(0, 40)));
}
