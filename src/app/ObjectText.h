#pragma once
// A widget's caption, whatever kind of widget carries it: the one place where a language text or a
// text of the core meets the widget classes.

class QObject;
class QString;

// A label's or button's text, a group's or menu's title, an action's text, a window's title.
void SetObjectText(QObject* object, const QString& text);
