// The world's notices in the chat log.
#pragma once

// A system notice of a type as a chat line (nothing before the client data exists).
void ShowChatNotice(const char* text, int type);
