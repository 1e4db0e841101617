/*
 * Builds one `Options` from the command line and from navro.conf in the home folder. The command
 * line is read first, because it may name the home, but its other settings are only collected. The
 * configuration is then applied, and the collected settings after it through the same `apply`, so
 * the command line wins. Whatever is wrong in either ends in `WrongUsage`.
 */
#include "launcher/options.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "launcher/failure.h"
#include "launcher/text.h"
#include "platform/codepage.h"
#include "platform/ports.h"

namespace launcher {

// Printed as it stands. Nothing ties it to `takesValue` and `apply`, so an option added there must
// be described here by hand.
const char* const helpText =
    R"(Uso: navro [OPZIONI] [/CHECK, /parola oppure un nome di file]
  --home DIR         cartella di NAVRO: se manca, $NAVRO_HOME oppure ~/.local/share/navro
  --drive X=DIR[,ro][,size=BYTE]   un'altra unità; A e B sono rimovibili. Usare le lettere in ordine,
                     da D: il menù dei dischi si ferma alla quarta lettera libera
  --port COM1=PERCORSO   una porta seriale; LPT1=PERCORSO è il file o il dispositivo della stampante
  --audio auto|none|FILE.wav       dove vanno la voce e i suoni
  --transcript FILE  scrive ciò che accade, una riga per evento; - è lo standard output
  --script FILE      senza terminale: i tasti vengono da FILE e l'orologio è virtuale
  --clock 2025-03-01T14:30:00      l'ora da cui parte l'orologio
  --help             mostra questo aiuto
  --version          mostra la versione
Il file navro.conf della cartella di NAVRO può contenere le stesse opzioni, una per riga.
Ctrl+K compone i tasti che il terminale non invia. Va seguito dai modificatori, s (Shift), c (Ctrl),
a (Alt), e poi da un tasto: 1-9, 0, u, d valgono F1-F12; l, n, m valgono Scroll Lock, Num Lock, Caps Lock;
w è il tasto Windows, p Stamp; il punto è il modificatore da solo; dopo lo spazio un carattere vale per sé.
Per esempio Ctrl+K c 5 è Ctrl+F5, e Ctrl+K s Esc è Shift+Esc.
Ctrl+C interrompe un programma esterno che non termina.
Codici di uscita: 0 uscita normale, 1 errore, 2 uso errato, 3 script finito in attesa di un tasto.
)";

namespace {

// A name without its dashes and a value that `apply` has yet to check.
struct Setting {
    std::string name;
    std::string value;
};

std::optional<machine::DateTime> parseClock(std::string_view text) {
    // A '0' stands for any digit; every other character must match exactly.
    constexpr std::string_view shape = "0000-00-00T00:00:00";
    if (text.size() != shape.size()) return std::nullopt;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        if (shape[i] == '0' ? text[i] < '0' || text[i] > '9' : text[i] != shape[i]) return std::nullopt;
    }
    // The loop above has proved these places to be digits, so the number can be taken without a
    // check.
    const auto field = [&](int place, int length) { return *parseNumber<int>(text.substr(place, length)); };
    const machine::DateTime time{field(0, 4),  field(5, 2),  field(8, 2),
                                 field(11, 2), field(14, 2), field(17, 2)};
    // The calendar check knows leap years: 2024-02-29 passes, 2025-02-29 does not.
    const bool valid = (std::chrono::year(time.year) / time.month / time.day).ok() && time.hour < 24 &&
                       time.minute < 60 && time.second < 60;
    return valid ? std::optional(time) : std::nullopt;
}

bool takesValue(std::string_view name) {
    // "home" is listed for the command line only. `apply` does not know it, so a configuration
    // file cannot move the home it was found in.
    for (const char* known : {"home", "drive", "port", "audio", "transcript", "script", "clock"}) {
        if (name == known) return true;
    }
    return false;
}

// Relative paths start from `base`. False for a wrong name or value.
bool apply(const Setting& setting, const std::string& base, Options& options) {
    const auto& [name, value] = setting;
    if (value.empty()) return false;
    if (name == "drive") {
        const auto disk = parseDisk(value, base);
        // C is refused because it is always the C folder of the home.
        if (!disk || disk->drive == 'C') return false;
        // Kept by letter: a later setting replaces only the same drive, so a D from the command
        // line overrides the configured D and leaves E alone.
        options.drives[disk->drive] = *disk;
    } else if (name == "port") {
        const auto [port, path] = cut(value, '=');
        // Tried on a throwaway table, so that a wrong port is reported as wrong usage here; the
        // launcher ignores the result when it connects the real ones.
        if (path.empty() || !machine::PortTable{}.connect(capitals(port), absoluteHostPath(path, base)))
            return false;
        options.ports[capitals(port)] = absoluteHostPath(path, base);
    } else if (name == "audio") {
        // The ending counts in any case, so "Voce.wav" is a file, while "auto" and "none" must be
        // in small letters.
        const bool isFile = capitals(value).ends_with(".WAV");
        if (!isFile && value != "auto" && value != "none") return false;
        options.audio = isFile ? absoluteHostPath(value, base) : value;
    } else if (name == "transcript") {
        // "-" is kept as a mark for standard output and must not become a path below `base`.
        options.transcript = value == "-" ? value : absoluteHostPath(value, base);
    } else if (name == "script") {
        options.script = value == "-" ? "/dev/stdin" : absoluteHostPath(value, base);
    } else if (name == "clock") {
        options.clock = parseClock(value);
        return options.clock.has_value();
    } else {
        return false;
    }
    return true;
}

// Takes note of what needs no configuration, and returns the settings that override it.
std::vector<Setting> readCommandLine(const std::vector<std::string>& words, Options& options) {
    std::vector<Setting> settings;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // Words such as /CHECK, and everything after "--", go to the menu, converted from UTF-8 to
        // the machine's code page.
        if (optionsEnded || !word.starts_with('-')) {
            options.menuArguments.push_back(machine::codepage::fromUtf8(word));
        } else if (word == "--") {
            optionsEnded = true;
        } else if (word == "--help" || word == "--version") {
            (word == "--help" ? options.help : options.version) = true;
        } else {
            // "--port=COM1=/dev/ttyS0" gives "port" and "COM1=/dev/ttyS0". A single dash is not
            // removed, so "-port" is an unknown option.
            const auto [name, attached] =
                cut(std::string_view(word).substr(word.starts_with("--") ? 2 : 0), '=');
            if (!takesValue(name))
                throw WrongUsage("Opzione sconosciuta: " + word + " (vedere navro --help)");
            Setting setting{std::string(name), std::string(attached)};
            // The next word serves only when there is no '=': "--audio=" is an error and does not
            // swallow what follows. That word may itself begin with a dash, as in "--script -".
            if (word.find('=') == word.npos && i + 1 < words.size()) setting.value = words[++i];
            if (setting.value.empty()) throw WrongUsage("Manca il valore dell'opzione " + word);
            if (name == "home") {
                // Taken at once rather than collected, since the configuration is looked for in
                // this folder.
                options.home = setting.value;
            } else {
                settings.push_back(setting);
            }
        }
    }
    return settings;
}

std::string defaultHome() {
    constexpr std::pair<const char*, const char*> places[] = {
        {"NAVRO_HOME", ""}, {"XDG_DATA_HOME", "/navro"}, {"HOME", "/.local/share/navro"}};
    for (const auto& [variable, below] : places) {
        const char* folder = std::getenv(variable);
        // A variable that is set but empty counts as missing. XDG_DATA_HOME=/data gives
        // /data/navro, while NAVRO_HOME is used as it is.
        if (folder && *folder) return std::string(folder) + below;
    }
    throw WrongUsage("Non so dove tenere i file di NAVRO: indicare una cartella con --home.");
}

// A line is an option as on the command line; its two dashes may be left out.
void readConfiguration(Options& options) {
    const std::string path = options.home + "/navro.conf";
    // Having no configuration is normal; having one that cannot be read is an error.
    if (access(path.c_str(), F_OK) != 0) return;
    const auto content = readHostFile(path);
    if (!content) throw WrongUsage("Impossibile leggere " + path);
    int number = 0;
    for (const std::string_view whole : split(*content, '\n')) {
        // Blank lines and remarks count too, so the number in the message is the line's place in
        // the file.
        ++number;
        std::string_view line = trimmed(whole);
        if (line.empty() || line.starts_with('#')) continue;
        if (line.starts_with("--")) line.remove_prefix(2);
        // In "drive D=giochi,ro" the name ends at the space and the value keeps its own '='; in
        // "audio=none" it ends at the '='.
        const std::string_view name = line.substr(0, line.find_first_of(" \t="));
        // For a bare "audio" the start would be 6 in a line of 5, which makes `substr` throw. Held
        // to 5, it gives an empty value, which `apply` refuses.
        const std::string_view value = trimmed(line.substr(std::min(name.size() + 1, line.size())));
        if (!apply({std::string(name), std::string(value)}, options.home, options)) {
            throw WrongUsage("Errore alla riga " + std::to_string(number) + " di " + path + ": " +
                             std::string(trimmed(whole)));
        }
    }
}

}  // namespace

Options readOptions(const std::vector<std::string>& words) {
    Options options;
    const std::vector<Setting> settings = readCommandLine(words, options);
    // Before the home is settled, so that help is given even when no home can be found or its
    // configuration has errors.
    if (options.help || options.version) return options;
    options.home = absoluteHostPath(options.home.empty() ? defaultHome() : options.home);
    readConfiguration(options);
    for (const Setting& setting : settings) {
        // The empty base makes these paths start from the working folder, where those in the
        // configuration start from the home.
        if (!apply(setting, {}, options))
            throw WrongUsage("Opzione errata: --" + setting.name + ' ' + setting.value);
    }
    return options;
}

}  // namespace launcher
