// A hub without an ad service or audio ads (test scenes) keeps its own ad-playing flag and ignores
// the audio-ad test switch.
#include <gtest/gtest.h>

#include "HubWorld.h"
#include "audioads/AudioAdService.h"

using namespace hubtest;

namespace {

TEST(SystemServiceAudioAds, AHubWithoutAudioAdsRunsAsBefore) {
    HubWorld w;
    SystemService& hub = w.Start();
    EXPECT_EQ(hub.AudioAds(), nullptr);
    hub.SetAdPlaying(true);
    EXPECT_TRUE(hub.AdPlaying());
    hub.SetAdPlaying(false);
    hub.ToggleAudioAdsTest(true, 1, 2);
    w.Frames(5);
    EXPECT_FALSE(hub.AdPlaying());
}

}  // namespace
