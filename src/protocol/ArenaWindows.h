// The root window's commands of the arena windows, which the arena messages open and close.
#pragma once

namespace protocol {

inline constexpr int kCmdSingleArena = 869;
inline constexpr int kCmdGroupArena = 870;
inline constexpr int kCmdChallenge = 871;
inline constexpr int kCmdWatchList = 872;
inline constexpr int kCmdMelee = 873;

}  // namespace protocol
