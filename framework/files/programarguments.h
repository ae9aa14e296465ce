// The program's arguments in the layer's encoding, UTF-8.
#pragma once

// What every main() calls first: replaces `argc` and `argv` by the arguments the system gave the
// process, in UTF-8, where the C run-time hands them over in another encoding (on Windows the
// code page, which cannot spell every file name); leaves them alone where they are the system's
// own bytes already. The replacement lives as long as the program.
void UseProgramArguments(int& argc, char**& argv);
