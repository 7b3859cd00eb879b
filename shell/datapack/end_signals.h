#pragma once
// The signals that end a program from outside. SIGTERM and SIGINT already end
// the game and the viewer the orderly way (the window layer turns them into a
// quit: text mode, working files deleted, nothing saved); SIGHUP (the terminal
// was closed) and SIGQUIT would end them on the spot and leave the 25 working
// files behind. This makes both act as SIGTERM does. A signal the program
// was started with ignored (nohup) stays ignored, as the window layer does.
void forward_end_signals();
