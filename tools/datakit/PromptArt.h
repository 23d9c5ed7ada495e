// Pictures of the server's prompt windows: the hand-in window's skin (the input window takes
// the message box skin with an input edit).
#pragma once

namespace datakit {

class CSglWriter;

namespace skins {
constexpr int kSendItemSkin = 126;
constexpr int kSendItemWidth = 320;
constexpr int kSendItemHeight = 320;
}  // namespace skins

void AddPromptArt(CSglWriter& package);

}  // namespace datakit
