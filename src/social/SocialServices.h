// Hands the messenger bridge, the partner model and the team rooms to the root window, the
// message-box answers and the chat. Runs at start-up; tests that reset the handlers'
// services run it again.
#pragma once

void InstallSocialServices();
