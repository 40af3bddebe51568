#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/Image.h"

namespace hq {

/// Decodes PNG, JPEG or another picture format SDL_image knows from bytes in memory. Nothing (and
/// `error` filled when given) for bytes that are no picture or one wider or taller than `maxSide`.
std::optional<Image> decodePicture(std::string_view bytes, int maxSide, std::string* error = nullptr);

}  // namespace hq
