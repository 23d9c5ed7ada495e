// What this folder wires into the client's hook tables: each function fills the slots that one
// of its files answers; InstallProtocolWiring() runs them in the order the client relies on.
#pragma once

void InstallExchangeServices();
void InstallGuideLink();
void InstallRestartTest();
void InstallSideAnswers();
void InstallExchangeAnswers();
void InstallLoginAnswers();
void InstallSocialAnswers();

void InstallProtocolWiring();
