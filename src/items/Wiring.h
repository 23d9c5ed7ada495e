// What this folder wires into the client's hook tables: each function fills the slots that one
// of its files answers; InstallItemsWiring() runs them in the order the client relies on.
#pragma once

void InstallChatLinkPacks();
void InstallSendWnd();
void InstallSafeBox();
void InstallItemBoxAnswers();
void InstallClothColorAnswer();
void InstallHeldObject();
void InstallPigMonitor();

void InstallItemsWiring();
