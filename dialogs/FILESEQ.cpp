#include "dialogs/FILESEQ.h"

#include "dialogs/SUBSYS.h"
#include "speech/TESTO.h"

namespace {

// AUSILO.TMP in the target's folder, or a numbered name when another work file is already there.
std::string NomeDiLavoro(std::string_view destinazione) {
    const std::string cartella = SeparaCartellaNome(destinazione).cartella;
    std::string nome = cartella + "AUSILO.TMP";
    for (int n = 1; machine::files::info(nome); ++n) nome = cartella + "AU" + Cifre(n) + ".TMP";
    return nome;
}

}  // namespace

std::optional<std::string> LeggiInteroFile(std::string_view nome) {
    auto file = machine::File::open(nome, machine::OpenMode::read);
    if (!file) return std::nullopt;
    std::string contenuto(file->size(), '\0');
    const auto letti = file->read(contenuto);
    if (!letti) return std::nullopt;
    contenuto.resize(*letti);
    return contenuto;
}

std::vector<std::string> RigheDelTesto(std::string_view testo) {
    auto righe = Dividi(testo, FineRiga);
    if (testo.ends_with(FineRiga)) righe.pop_back();
    return righe;
}

std::string TestoDelleRighe(const std::vector<std::string>& righe) {
    std::string testo;
    for (const auto& riga : righe) testo.append(riga).append(FineRiga);
    return testo;
}

std::vector<std::string> RigheDelFile(std::string_view nome) {
    return RigheDelTesto(LeggiInteroFile(nome).value_or(""));
}

bool RigaNumerica(std::string_view riga) {
    const std::string numero = Rifila(riga);
    const std::size_t segno = numero.starts_with('-') || numero.starts_with('+');
    return numero.size() > segno && numero.find_first_not_of("0123456789", segno) == std::string::npos;
}

FileDiLavoro::FileDiLavoro(std::string_view destinazione)
    : destinazione_(destinazione),
      nome_(NomeDiLavoro(destinazione)),
      file_(*machine::File::open(nome_, machine::OpenMode::create)),
      guasto_(!file_.isOpen()) {
    if (guasto_) nome_.clear();
}

FileDiLavoro::~FileDiLavoro() {
    file_.close();
    if (!nome_.empty()) machine::files::remove(nome_);
}

bool FileDiLavoro::Scrivi(std::string_view byte) {
    if (!guasto_) guasto_ = *file_.write(byte) != byte.size();
    return !guasto_;
}

bool FileDiLavoro::Conferma(Cura cura) {
    if (guasto_ || (cura == Cura::SuDisco && file_.sync() != machine::DosError::none)) return false;
    file_.close();
    if (machine::files::replace(nome_, destinazione_) != machine::DosError::none) return false;
    nome_.clear();
    return true;
}

bool ScriviInteroFile(std::string_view nome, std::string_view contenuto, FileDiLavoro::Cura cura) {
    FileDiLavoro file(nome);
    return file.Scrivi(contenuto) && file.Conferma(cura);
}

bool ScriviFileProprio(std::string_view nome, std::string_view contenuto) {
    using machine::attribute::readOnly;
    const auto voce = machine::files::info(nome);
    if (voce && !voce->isFolder() && (voce->attributes & readOnly))
        machine::files::setAttributes(nome, voce->attributes & ~readOnly);
    return ScriviInteroFile(nome, contenuto);
}

std::string IntestazioneFileRighe(int scelta) {
    return Byte16(scelta) + FineRiga;
}

FileRighe LeggiFileRighe(std::string_view nome) {
    const std::string contenuto = LeggiInteroFile(nome).value_or("");
    return {Leggi16(contenuto), RigheDelTesto(Porzione(contenuto, LunghezzaIntestazione + 1))};
}

bool ScriviFileRighe(std::string_view nome, const FileRighe& file) {
    return ScriviInteroFile(nome, IntestazioneFileRighe(file.scelta) + TestoDelleRighe(file.righe),
                            FileDiLavoro::Cura::SuDisco);
}

bool SostituisciRiga(std::string_view nome, int n, const std::optional<std::string>& nuova) {
    FileRighe file = LeggiFileRighe(nome);
    if (n < 1 || n > std::ssize(file.righe)) return false;
    if (nuova) {
        file.righe[n - 1] = *nuova;
    } else {
        file.righe.erase(file.righe.begin() + n - 1);
    }
    return ScriviFileRighe(nome, file);
}
