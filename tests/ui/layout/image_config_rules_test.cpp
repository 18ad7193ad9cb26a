#include "ui/layout/image_config_rules.h"

#include "model/model_range.h"

#include <gtest/gtest.h>

namespace {

TEST(ImageConfig, ImagesOfferedAndWhetherTheCurrentOneGoesBackToImage1)
{
    const struct {
        Word count;
        size_t entries;
        Word current;
        int images;
        bool selectFirst;
    } cases[] = {
        {1, 1, 0, 1, false}, {1, 1, 2, 1, true},  // one image
        {3, 3, 3, 3, true},  {3, 3, 1, 3, false}, {3, 3, 2, 3, false}, // four to three
        {2, 2, 2, 2, true},  {4, 4, 3, 4, false}, {6, 6, 3, 4, false}, // at most four
        {3, 1, 1, 1, true},  // fewer entries than images: only those with one
        {2, 0, 0, 0, false}, {2, 0, 1, 0, true},  // no entry at all
        {0, 2, 1, 1, true},  // no count: image 1
    };
    for (const auto &c : cases) {
        tag_KSMRange r;
        r.Range_WinCount = c.count;
        r.Range_Window.assign(c.entries, tag_KSMRangeWindow{});
        const ImageConfig config = imageConfig(r, c.current);
        EXPECT_EQ(config.images, c.images) << c.count << ' ' << c.entries << ' ' << c.current;
        EXPECT_EQ(config.tabStrip, c.images >= 2);
        EXPECT_EQ(config.selectFirst, c.selectFirst) << c.count << ' ' << c.entries << ' ' << c.current;
    }
}

} // namespace
