// The messenger library's callbacks. The bridge hands them to no library (the client never logs
// in to the messenger service), so in this client nothing calls them; a library that did would
// call them on a thread of its own. A chat line joins the chat through the chat manager's queue
// for other threads; the report of the own messenger status waits until the UI thread takes it
// at the start of a frame, which then tells the server what is installed and asks the friends'
// club to rebuild its messenger folders.
#pragma once

#include <cstdint>

// A chat line from a messenger friend: "name: text" as a messenger line (type 3) carrying the
// sender's messenger id.
void RcvChatMsg_CB(const char* sender, const char* text, std::uint64_t senderId);
// The own messenger status arrived.
void OnRcvMyIMStatus_CB();
// UI thread, once per frame: answers a status report that arrived since the last frame.
void DeliverMessengerStatus();
