#pragma once

class TMainForm;

// Registers the program's word processor ("word.application"), which writes the exported
// document beside the chart and opens it, and connects the Word export to the Export button's
// "Export to Word" and the File menu's "Word", enabling both.
void ConnectWordCommands(TMainForm &Form);
