/*
 * Derives the image selector's settings from the range's image count; a current image at or past
 * that count, or past 0 when the count is 0, goes back to image 1.
 */
#include "ui/layout/image_config_rules.h"

#include "model/model_range.h"
#include "ui/layout/window_limits.h"

#include <algorithm>

ImageConfig imageConfig(const tag_KSMRange &range, Word currentImage)
{
    ImageConfig config;
    config.images = windowLimitImages(range);
    config.tabStrip = config.images >= 2;
    config.selectFirst = currentImage >= std::max(config.images, 1);
    return config;
}
