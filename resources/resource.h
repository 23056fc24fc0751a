// Identifiers shared by the resource script and the code.
#pragma once

// The plug-in's name: the host's Plug-Ins tab lists it, and its own boxes
// bear it as their caption.
#define MOVARA_NAME "Movara"

// Strings
#define IDS_PLUGIN_NAME 128
#define IDS_PLUGIN_DESCRIPTION 129  // under the name in the host's Plug-Ins tab
#define IDS_PLUGIN_OPTIONS 131
// The functions' names: the name of function N is string IDS_FUNCTION_NAMES + N.
#define IDS_FUNCTION_NAMES 144
#define IDS_VERSION 200
#define IDS_NO_SETTINGS 201  // the Configure box, below the description
#define IDS_SOCKETS_FAILED 101
#define IDS_NO_ANSI_PATH 102  // the file dialog refuses a path it cannot hand over
#define IDS_PLUGIN_ERROR 22005  // caption; the format follows at the next id
#define IDS_PLUGIN_ERROR_FORMAT 22006

// Dialog templates
#define IDD_INFOBOX3 1120
#define IDD_INFOBOX1 1121
#define IDD_INFOBOX2 1122
#define IDD_PROGRESS 1125
#define IDD_INPUTBOX 22010
#define IDD_PASSWBOX 22015
#define IDD_PASSWBOX2 22016
#define IDD_PASSWBOX3 22017
#define IDD_PASSWBOX4_MASKED 22018
#define IDD_LISTBOX 22019
#define IDD_PASSWBOX4_CLEAR 23021
#define IDD_INPUTBOX2 23022
#define IDD_CHECKBOX 23023
#define IDD_LISTBOX2 23024
#define IDD_CHECKBOX2 23025
#define IDD_LISTBOX3 23026
#define IDD_FORM 23027  // an empty frame: the form makes its controls at run time

// Controls
#define IDC_CHECKLIST 1  // made at run time, not in a template
#define IDC_BUTTON1 1005
#define IDC_USERNAME 1006
#define IDC_BUTTON2 1007
#define IDC_BUTTON3 1008
#define IDC_COMBO 1009
#define IDC_LIST 1010
#define IDC_PASSWORD_LABEL1 1011
#define IDC_PASSWORD_LABEL2 1012
#define IDC_PASSWORD_LABEL3 1013
#define IDC_PASSWORD_TOP 1014
#define IDC_PROGRESS_BAR 1015
#define IDC_LABEL 1020
#define IDC_EDIT 22011
#define IDC_MESSAGE 22012
#define IDC_USER_LABEL 23013
#define IDC_PASSWORD3 23014
#define IDC_PASSWORD2 23015
#define IDC_PROGRESS_TEXT 23100
// The form's controls, made at run time: field k (from 1) is
// IDC_FORM_FIELD + k, its label IDC_FORM_LABEL + k.
#define IDC_FORM_MESSAGE 3000
#define IDC_FORM_FIELD 3000
#define IDC_FORM_NOTE 3020
#define IDC_FORM_LABEL 3100
