// Identifiers shared by the resource script and the code.
#pragma once

// Strings
#define IDS_PLUGIN_NAME 128
#define IDS_PLUGIN_OPTIONS 131
#define IDS_VERSION 200
#define IDS_SOCKETS_FAILED 101
#define IDS_PLUGIN_ERROR 22005  // caption; the format follows at the next id
#define IDS_PLUGIN_ERROR_FORMAT 22006

// Dialog templates
#define IDD_INFOBOX3 1120
#define IDD_INFOBOX1 1121
#define IDD_INFOBOX2 1122
#define IDD_INPUTBOX 22010
#define IDD_INPUTBOX2 23022

// Controls
#define IDC_BUTTON1 1005
#define IDC_BUTTON2 1007
#define IDC_BUTTON3 1008
#define IDC_COMBO 1009
#define IDC_LABEL 1020
#define IDC_EDIT 22011
#define IDC_MESSAGE 22012
