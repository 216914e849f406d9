// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of the start-up benchmark: a bare Qt window of the splash screen's size, with a menu
// bar, eight widgets and a button, and nothing else.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare Qt window"));
    QMenu *menu = window.menuBar()->addMenu(QStringLiteral("Menu"));
    menu->addAction(QStringLiteral("One"));
    window.menuBar()->addAction(QStringLiteral("Two"));
    window.menuBar()->addAction(QStringLiteral("Three"));
    auto *client = new QWidget(&window);
    client->setFixedSize(366, 247);
    for (int i = 0; i < 8; ++i)
        (new QLabel(QStringLiteral("Label %1").arg(i), client))->move(10, 10 + 25 * i);
    (new QPushButton(QStringLiteral("Continue"), client))->move(230, 196);
    window.setCentralWidget(client);
    window.show();
    return QApplication::exec();
}
