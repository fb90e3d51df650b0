// Connects the play field's rules to the main window: its drawing, the squish effect, the clock,
// the screen and the score.
#pragma once

void ConnectPlayField();
void DisconnectPlayField();
