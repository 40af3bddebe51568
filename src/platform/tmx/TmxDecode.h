#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Decoders for the payload of a tile layer's <data>. Each returns false and fills `error` with a
// short description (no file name; the caller adds the context).
namespace hq::tmx::detail {

/// Decodes base64, skipping whitespace; requires canonical padding.
bool decodeBase64(std::string_view text, std::vector<std::uint8_t>& out, std::string& error);

/// Inflates zlib or gzip data (header detected) into exactly `expectedBytes` bytes.
bool inflateExact(const std::vector<std::uint8_t>& in, std::size_t expectedBytes, std::vector<std::uint8_t>& out,
                  std::string& error);

/// Parses comma-separated unsigned 32-bit gids (whitespace allowed, one trailing comma tolerated);
/// requires exactly `expectedCount` values.
bool parseCsvGids(std::string_view text, std::size_t expectedCount, std::vector<std::uint32_t>& out,
                  std::string& error);

/// Turns little-endian 4-byte groups into gids; requires exactly `expectedCount * 4` bytes.
bool bytesToGids(const std::vector<std::uint8_t>& bytes, std::size_t expectedCount, std::vector<std::uint32_t>& out,
                 std::string& error);

}  // namespace hq::tmx::detail
