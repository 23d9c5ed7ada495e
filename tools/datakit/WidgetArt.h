// The pictures of the toolkit's smaller widgets, drawn by the kit into the interface package:
// the trace trees' switches and icon, the garden bubble skin with its arrows, the loudspeaker
// flourish, the compose frame's countdown, bursts and type titles, the template icon's highlight
// frame and the scroll bars' standard thumb. The guide fairy's sprites and sparks are the log-in
// pictures' (the same fairy flies over the log-in scene).
#pragma once

#include <filesystem>

#include "Packages.h"

namespace datakit {

namespace widgetart {
constexpr int kTreeIcon = 8101;        // 8101, hovered 8102
constexpr int kTreeClosed = 8104;      // 8104, hovered 8105
constexpr int kTreeOpen = 8107;        // 8107, hovered 8108
constexpr int kBubbleSkin = 2641;      // nine 32 x 16 pieces, then the arrows above and below
constexpr int kFlourish = 7800;        // 18 frames
constexpr int kComposeCentre = 2700;   // 2700-2754: countdown, success and failure bursts
constexpr int kComposeLast = 2754;
constexpr int kComposeTitles = 4492;   // five
constexpr int kTemplateHighlight = 7391;
}  // namespace widgetart

// The speech bubble's nine pieces and its two arrows, which the world's talk bubbles share.
void AddSpeechBubble(CSglWriter& package);
void AddWidgetArt(CSglWriter& package);
// Adds the pictures to `root`/data/interface.sgl, keeping its other entries.
bool WriteWidgetArt(const std::filesystem::path& root);

}  // namespace datakit
