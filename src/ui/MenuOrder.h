#pragma once

class QMenu;
class QMenuBar;

// The main window's menus stand in one order: Файл, Правка, Картинки, Сервис, Помощь
// (MM_Main_File, MM_Main_Edit, MM_Main_Pictures, MM_Main_Tools, MM_Main_Help). A menu made in code is
// put into the menu bar at its place among those already there, whatever order they were added in.
void InsertMainMenu(QMenuBar* menuBar, QMenu* menu);
