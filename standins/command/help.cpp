// The talking command line explains these texts, so their shape matters: a description, an empty line, syntax
// lines that begin with the name, an empty line, and options that each end with a full stop. Square
// brackets are put into words only around options, drives, paths and file names, so nothing else has any.

#include "standins/command/help.h"

#include <algorithm>

#include "standins/command/commands.h"

namespace interpreter {
namespace {

// The help for one command under all its names. The views point to literals, so nothing here owns
// text.
struct Help {
    std::vector<std::string_view> names;
    std::string_view description;
    // A single empty entry rather than none, so that a command without arguments, such as CLS,
    // still gets a syntax line with its name alone.
    std::vector<std::string_view> syntaxes = {""};  // what follows the name
    std::vector<std::string_view> options;
};

// Kept apart from the table that runs the commands: a switch or a name added there is not
// explained until it is added here too. It also covers commands handled elsewhere, such as ECHO,
// REM and COMMAND. A line break inside a description is written out as \r\n.
const Help helps[] = {
    {{"CALL"},
     "Esegue un file batch dall'interno di un altro, che poi riprende. Al nome possono seguire i parametri.",
     {"[unità:][percorso]nomefile"}},
    {{"CD", "CHDIR"}, "Cambia la cartella corrente. Senza argomento, dice qual è.", {"[unità:][percorso]"}},
    {{"CLS"}, "Pulisce lo schermo."},
    {{"COMMAND"}, "Esegue un comando.", {"/C comando"}},
    {{"COPY"},
     "Copia uno o più file nella destinazione o, se questa manca, nella cartella corrente.\r\n"
     "Con il segno più tra i nomi, li unisce in uno solo.",
     {"[unità:][percorso]nomefile destinazione [/Y] [/-Y]"},
     {"/Y   Sostituisce i file esistenti senza chiedere, come fa di norma.",
      "/-Y  Chiede conferma prima di sostituire un file."}},
    {{"DEL", "ERASE"},
     "Cancella uno o più file.",
     {"[unità:][percorso]nomefile [/P]"},
     {"/P  Chiede conferma per ogni file."}},
    {{"DIR"},
     "Elenca i file e le cartelle contenuti in una cartella.",
     {"[unità:][percorso][nomefile] [/P] [/W]"},
     {"/P  Attende un tasto dopo ogni schermata.", "/W  Elenca soltanto i nomi, cinque per riga."}},
    {{"ECHO"},
     "Scrive un messaggio, o decide se i file batch mostrano i loro comandi.",
     {"messaggio", "ON", "OFF"}},
    {{"EXIT"}, "Termina il file batch in corso."},
    {{"LH", "LOADHIGH"},
     "Esegue un programma. Al nome possono seguire i parametri.",
     {"[unità:][percorso]nomefile"}},
    {{"MD", "MKDIR"}, "Crea una cartella.", {"[unità:]percorso"}},
    {{"PATH"},
     "Stabilisce dove cercare i programmi. Senza argomento, dice dove.",
     {"[[unità:]percorso[;...]]"}},
    {{"PAUSE"}, "Ferma un file batch finché non si preme un tasto."},
    {{"RD", "RMDIR"}, "Toglie una cartella vuota.", {"[unità:]percorso"}},
    {{"REM"}, "Introduce un commento in un file batch.", {"commento"}},
    {{"REN", "RENAME"}, "Cambia il nome di uno o più file.", {"[unità:][percorso]nomefile nuovo-nome"}},
    {{"SET"}, "Dà un valore a una variabile. Senza argomento, le elenca tutte.", {"variabile=valore"}},
    {{"TYPE"}, "Mostra il contenuto di un file di testo.", {"[unità:][percorso]nomefile"}},
    {{"VER"}, "Dice la versione dei comandi DOS."},
    {{"VOL"}, "Dice l'etichetta di un disco.", {"[unità:]"}},
};

const Help* helpOf(const std::string& name) {
    // Names are compared exactly, so the name must come in capitals. The pointer leads into the
    // constant table and stays valid.
    const auto help =
        std::ranges::find_if(helps, [&](const Help& h) { return std::ranges::count(h.names, name) > 0; });
    return help == std::end(helps) ? nullptr : help;
}

}  // namespace

bool asksForHelp(const Stage& stage) {
    // Only the beginning of the tail counts: "DIR /?" asks for help, while "DIR X /?" runs DIR,
    // which refuses "?" as a switch.
    return trimmed(stage.tail).starts_with("/?");
}

bool hasHelp(const std::string& name) {
    // True for any name in the table, as the pointer is then not null. Ask this before showHelp()
    // unless the name is known to be there.
    return helpOf(name);
}

int showHelp(const std::string& name, Streams streams) {
    // Taken without a check, so the name must have an entry.
    const Help& help = *helpOf(name);
    std::string text = std::string(help.description) + "\r\n";
    // The line begins with the name that was typed, not the first of the entry: CHDIR /? shows
    // CHDIR. For VER the syntax is empty, so no blank follows the name.
    for (const auto syntax : help.syntaxes)
        text += "\r\n" + name + (syntax.empty() ? "" : " ") + std::string(syntax);
    // The description already ends its line, so the break before the first syntax makes an empty
    // one. The last syntax has no break of its own, so one is added here and the first option
    // brings the second; without options the text must not end in an empty line.
    if (!help.options.empty()) text += "\r\n";
    for (const auto option : help.options) text += "\r\n  " + std::string(option);
    // Written in one piece, so that an output that comes up short is reported once.
    return print(streams, text);
}

}  // namespace interpreter
