// Hands the messenger bridge, the partner model and the team rooms to the message handlers,
// the message-box answers and the chat. Runs at start-up; tests that reset the handlers'
// services run it again.
#pragma once

void InstallSocialServices();

// The messenger's answers to the handlers' refresh and group edits and to the own-character
// helper's friend and name menus (part of InstallSocialServices).
void InstallMessengerLinkSlots();
