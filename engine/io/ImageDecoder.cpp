/*
 * Tells the format from the leading bytes and hands the picture to libpng or libjpeg-turbo, both
 * set to deliver 8-bit RGBA rows without padding. Each path checks the dimensions against the
 * caller's caps before the pixel buffer is allocated. libpng reports errors through return values,
 * whereas libjpeg's fatal errors arrive by longjmp, which is why the JPEG path has its own error
 * record and a plain function around the decoder. Every refusal gives an empty result, nearly
 * always with a log entry.
 */
#include "engine/io/ImageDecoder.h"

// PNG through libpng and JPEG through libjpeg-turbo; no other format is ever handed to a decoder.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>

#include "engine/runtime/Log.h"

namespace engine {

namespace {
constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// The caps are inclusive and zero sides are refused: at a cap of 4096, 4096 passes and 4097 does
// not. Comparing in a wide unsigned type comes before any cast to int, so a huge header value
// cannot turn negative.
bool Fits(unsigned long long w, unsigned long long h, int maxWidth, int maxHeight) {
    if (w > 0 && h > 0 && w <= static_cast<unsigned long long>(maxWidth) &&
        h <= static_cast<unsigned long long>(maxHeight))
        return true;
    Debug::LogError("image: picture of " + std::to_string(w) + "x" + std::to_string(h) + " is too large");
    return false;
}

// Bytes 00 00 02 80 give 2 * 256 + 128 = 640. The first byte is widened before its shift, because
// 0x80 or more shifted by 24 would not fit an int.
unsigned long long BigEndian32(const unsigned char* p) {
    return (static_cast<unsigned long long>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

std::optional<DecodedImage> ReadPng(std::string_view bytes, int maxWidth, int maxHeight) {
    // The size comes from the header chunk, before libpng sees a byte of the pixels.
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // 33 bytes are the signature (8) plus the whole IHDR chunk: length 4, type 4, data 13,
    // checksum 4. That puts the type at 12, the width at 16 and the height at 20.
    if (bytes.size() < 33 || std::string_view(bytes.data() + 12, 4) != "IHDR") {
        Debug::LogError("image: PNG without a header");
        return std::nullopt;
    }
    if (!Fits(BigEndian32(data + 16), BigEndian32(data + 20), maxWidth, maxHeight)) return std::nullopt;
    // libpng expects a zeroed structure with the version set before the first call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        Debug::LogError(std::string("image: PNG does not decode: ") + image.message);
        return std::nullopt;
    }
    // Repeated with the numbers libpng parsed itself, since these size the buffer below.
    if (!Fits(image.width, image.height, maxWidth, maxHeight)) {
        png_image_free(&image);
        return std::nullopt;
    }
    // Must precede PNG_IMAGE_SIZE, which reads the format: 2x3 pixels at 4 bytes make 24. Other
    // colour types are converted to it.
    image.format = PNG_FORMAT_RGBA;
    DecodedImage out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    // No background colour and no colour map are needed for RGBA; a row stride of 0 means rows
    // packed without gaps.
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        Debug::LogError(std::string("image: PNG does not decode: ") + image.message);
        png_image_free(&image);
        return std::nullopt;
    }
    return out;
}

// manager has to stay the first member: libjpeg only knows its address, and JpegFailed casts that
// back to the whole record.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf escape;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg requires error_exit not to return, and its default ends the process. The text is
// formatted before the jump, while info still holds the error's details.
void JpegFailed(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    info->err->format_message(info, errors->message);
    std::longjmp(errors->escape, 1);
}

void JpegWarning(j_common_ptr, int) {}  // corrupt-data warnings: the picture still decodes

// Only C objects live between setjmp and a longjmp into it; the output vector belongs to the caller.
bool DecodeJpegInto(std::string_view bytes, int maxWidth, int maxHeight, DecodedImage& out) {
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JpegFailed;
    errors.manager.emit_message = JpegWarning;
    // Set before the first libjpeg call that can fail. A failure lands here a second time with 1;
    // info was zeroed, so destroying it works even if creation never finished. out may be half
    // filled, and Decode drops it.
    if (setjmp(errors.escape)) {
        Debug::LogError(std::string("image: JPEG does not decode: ") + errors.message);
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (!Fits(info.image_width, info.image_height, maxWidth, maxHeight)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Takes effect only between reading the header and starting the decompression. JPEG has no
    // alpha, so libjpeg-turbo fills it as opaque.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    out.width = static_cast<int>(info.output_width);
    out.height = static_cast<int>(info.output_height);
    out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
    while (info.output_scanline < info.output_height) {
        // For a picture 3 wide, row 1 starts at byte 1 * 3 * 4 = 12. Each call advances
        // output_scanline, which ends the loop.
        JSAMPROW row = out.rgba.data() + static_cast<size_t>(info.output_scanline) * out.width * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}
}  // namespace

std::optional<DecodedImage> ImageDecoder::Decode(std::string_view bytes, int maxWidth, int maxHeight) {
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPngSignature, 8) == 0)
        return ReadPng(bytes, maxWidth, maxHeight);
    // char may be signed, and 0xFF would then read as -1, hence the casts. The size test keeps
    // short input from being read past its end.
    if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF) {
        DecodedImage out;
        // The 64 MiB limit on the compressed input holds for JPEG only.
        if (bytes.size() > (64u << 20) || !DecodeJpegInto(bytes, maxWidth, maxHeight, out)) return std::nullopt;
        return out;
    }
    Debug::LogError("image: neither PNG nor JPEG");
    return std::nullopt;
}

// A JPEG is refused here although Decode would take it.
std::optional<DecodedImage> ImageDecoder::DecodePng(std::string_view bytes, int maxWidth, int maxHeight) {
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kPngSignature, 8) != 0) {
        Debug::LogError("image: not a PNG");
        return std::nullopt;
    }
    return ReadPng(bytes, maxWidth, maxHeight);
}

}  // namespace engine
