// What this folder wires into the client's hook tables: each function fills the slots that one
// of its files answers; InstallQuestsWiring() runs them in the order the client relies on.
#pragma once

void InstallActivityWnd();
void InstallEditPopWnd();
void InstallLinkedPages();
void InstallJumpItemWnd();
void InstallMailInfoWnd();
void InstallMarkWnd();
void InstallMissionWndCalls();
void InstallPlaceStep();
void InstallNpcWndCalls();
void InstallRichHooks();
void InstallNpcTradeAnswers();

void InstallQuestsWiring();
