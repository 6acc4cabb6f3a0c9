// Resource ids shared by the resource script and the program.
#pragma once

#define IDB_MAIN_BACKGROUND 101
#define IDB_MAIN_LOGO 102
#define IDI_MAIN 103
#define IDC_MAIN_CURSOR 104

#define IDB_ABOUT_BACKGROUND 201
#define IDR_ABOUT_LOGO 202
#define IDI_ABOUT 203
