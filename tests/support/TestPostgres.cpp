/*
 * Runs a throwaway PostgreSQL server for tests. Start finds the newest installed server programs
 * and makes a cluster with initdb in a temporary folder, with a fixed user and password. It then
 * launches postgres on a free loopback port and polls pg_isready until the server accepts
 * connections. Shared gives one such server per process, made on first use and stopped with SIGINT
 * by the destructor. Execute runs SQL through psql, reporting any start failure kept in error_,
 * and the AddDataSource methods write PostgreSQL Unicode entries into a TempOdbcIni.
 */
#include "support/TestPostgres.h"

#include <csignal>
#include <cstdlib>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include "support/TempOdbcIni.h"

// The parent's environment is copied for each child, so ExtraEnv only adds to what the test
// process already has.
extern char **environ;

namespace {

// Starts Args with its output in LogPath; returns the child's id or 0.
pid_t Spawn(const QStringList &Args, const QString &LogPath, const QStringList &ExtraEnv = {}) {
    // Argv points into Storage's bytes, so Storage must live until posix_spawnp has run.
    std::vector<QByteArray> Storage;
    for (const QString &A : Args)
        Storage.push_back(A.toLocal8Bit());
    std::vector<char *> Argv;
    for (QByteArray &A : Storage)
        Argv.push_back(A.data());
    Argv.push_back(nullptr);

    std::vector<QByteArray> EnvStorage;
    for (char **E = environ; *E; ++E)
        EnvStorage.emplace_back(*E);
    for (const QString &E : ExtraEnv)
        EnvStorage.push_back(E.toLocal8Bit());
    std::vector<char *> Envp;
    for (QByteArray &E : EnvStorage)
        Envp.push_back(E.data());
    Envp.push_back(nullptr);

    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    const QByteArray Log = LogPath.toLocal8Bit();
    // Standard output appends to the log and standard error is duplicated onto it, so one log
    // holds both streams. Standard input reads /dev/null, so no child waits for input.
    posix_spawn_file_actions_addopen(&Actions, 1, Log.constData(), O_WRONLY | O_CREAT | O_APPEND,
                                     0644);
    posix_spawn_file_actions_adddup2(&Actions, 1, 2);
    posix_spawn_file_actions_addopen(&Actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t Pid = 0;
    // posix_spawnp searches PATH for Argv[0], so "setpriv", "psql" and pg tools can be named
    // without a folder.
    const int Rc = posix_spawnp(&Pid, Argv[0], &Actions, nullptr, Argv.data(), Envp.data());
    posix_spawn_file_actions_destroy(&Actions);
    return Rc == 0 ? Pid : 0;
}

int Wait(pid_t Pid) {
    int Status = 0;
    if (waitpid(Pid, &Status, 0) != Pid) return -1;
    // -1 covers both a failed waitpid and a child ended by a signal, so callers that accept only 0
    // reject both.
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}

QString ReadFile(const QString &Path) {
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(File.readAll()) : QString();
}

// Binding port 0 on loopback lets the kernel pick a free port, read back with getsockname. 0 is
// returned when no socket can be made or bound.
int FreePort() {
    const int Socket = socket(AF_INET, SOCK_STREAM, 0);
    if (Socket < 0) return 0;
    sockaddr_in Address{};
    Address.sin_family = AF_INET;
    Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    Address.sin_port = 0;
    socklen_t Size = sizeof Address;
    int Port = 0;
    if (bind(Socket, reinterpret_cast<sockaddr *>(&Address), sizeof Address) == 0 &&
        getsockname(Socket, reinterpret_cast<sockaddr *>(&Address), &Size) == 0)
        Port = ntohs(Address.sin_port);
    close(Socket);
    return Port;
}

QString ServerBinaries() {
    const QDir Root(QStringLiteral("/usr/lib/postgresql"));
    QStringList Versions = Root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Folder names are sorted as numbers, highest first, so "16" comes before "9". The first
    // folder that holds initdb wins.
    std::sort(Versions.begin(), Versions.end(),
              [](const QString &A, const QString &B) { return A.toInt() > B.toInt(); });
    for (const QString &V : Versions)
        if (QFile::exists(Root.filePath(V + "/bin/initdb"))) return Root.filePath(V + "/bin");
    return {};
}

} // namespace

TestPostgres &TestPostgres::Shared() {
    // A function-local static, built on the first call and destroyed when the process exits
    // normally.
    static TestPostgres Server;
    return Server;
}

TestPostgres::TestPostgres() {
    Start();
}

bool TestPostgres::Start() {
    bin_ = ServerBinaries();
    if (bin_.isEmpty()) {
        error_ = "PostgreSQL server programs not found under /usr/lib/postgresql "
                 "(scripts/install-deps.sh installs them)";
        return false;
    }
    if (!dir_.isValid()) {
        error_ = "no temporary folder";
        return false;
    }
    const QString Root = dir_.path();
    const QString Data = Root + "/data";
    const QString PasswordFile = Root + "/password";
    const QString Log = Root + "/server.log";
    QDir().mkpath(Data);
    {
        QFile File(PasswordFile);
        // initdb reads the superuser's password from this file through --pwfile.
        if (!File.open(QIODevice::WriteOnly) || File.write(Password) < 0) {
            error_ = "cannot write the password file";
            return false;
        }
    }

    // The server refuses to run as root: run it, and initdb, as "nobody" then.
    QStringList As;
    if (geteuid() == 0) {
        const passwd *Nobody = getpwnam("nobody");
        if (!Nobody) {
            error_ = "running as root and there is no account \"nobody\" to run the server as";
            return false;
        }
        // Under root, "nobody" must be able to read the root folder and password file, and
        // postgres needs to own its data folder.
        chmod(Root.toLocal8Bit().constData(), 0755);
        chmod(PasswordFile.toLocal8Bit().constData(), 0644);
        if (chown(Data.toLocal8Bit().constData(), Nobody->pw_uid, Nobody->pw_gid) != 0) {
            error_ = "cannot hand the data folder to \"nobody\"";
            return false;
        }
        // setpriv switches real and effective user and group ids and drops supplementary groups
        // before running the command.
        As = {"setpriv", QStringLiteral("--reuid=%1").arg(Nobody->pw_uid),
              QStringLiteral("--regid=%1").arg(Nobody->pw_gid), "--clear-groups"};
    }

    // scram-sha-256 makes every connection need the password. --no-sync skips flushing to disk. C
    // locale and UTF8 fix sorting and encoding whatever the host's settings.
    const pid_t Init =
        Spawn(As + QStringList{bin_ + "/initdb", "-D", Data, "-U", User, "--pwfile=" + PasswordFile,
                               "-A", "scram-sha-256", "-E", "UTF8", "--locale=C", "--no-sync",
                               "--no-instructions"},
              Log);
    if (Init == 0 || Wait(Init) != 0) {
        error_ = "initdb failed:\n" + ReadFile(Log);
        return false;
    }

    port_ = FreePort();
    // A child of this process that the kernel stops with a fast shutdown when the process
    // ends in any way.
    const QStringList Setpriv = As.isEmpty() ? QStringList{"setpriv"} : As;
    pid_ = Spawn(Setpriv + QStringList{"--pdeathsig", "INT", bin_ + "/postgres", "-D", Data, "-p",
                                       QString::number(port_), "-c", "listen_addresses=127.0.0.1",
                                       "-c", "unix_socket_directories=", "-c", "fsync=off", "-c",
                                       "full_page_writes=off", "-c", "synchronous_commit=off"},
                 Log);
    if (pid_ == 0) {
        error_ = "cannot start postgres";
        return false;
    }
    // 600 tries 100 ms apart give about a minute. Each try first reaps postgres with WNOHANG, so a
    // server that died at start is reported with its log instead of waited for.
    for (int Attempt = 0; Attempt < 600; ++Attempt) {
        int Status = 0;
        if (waitpid(pid_, &Status, WNOHANG) == pid_) {
            pid_ = 0;
            error_ = "postgres stopped at start:\n" + ReadFile(Log);
            return false;
        }
        const pid_t Ready =
            Spawn({bin_ + "/pg_isready", "-q", "-h", "127.0.0.1", "-p", QString::number(port_)},
                  Root + "/isready.log");
        // pg_isready -q exits 0 only once the server accepts connections.
        if (Ready != 0 && Wait(Ready) == 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    error_ = "postgres did not accept connections within a minute:\n" + ReadFile(Log);
    // A server that never became ready is stopped and reaped, so no child outlives the failed
    // start.
    kill(pid_, SIGINT);
    Wait(pid_);
    pid_ = 0;
    return false;
}

TestPostgres::~TestPostgres() {
    if (pid_ > 0) {
        // SIGINT asks postgres for a fast shutdown; Wait makes the destructor return only after it
        // has exited.
        kill(pid_, SIGINT);
        Wait(pid_);
    }
}

bool TestPostgres::Execute(const QString &Sql, const QString &Database) {
    if (!IsRunning()) {
        ADD_FAILURE() << "the test server is not running: " << error_.toStdString();
        return false;
    }
    const QString Log = dir_.path() + "/psql.log";
    // Spawn appends to its log, so removing the old one keeps earlier psql output out of this
    // call's failure message.
    QFile::remove(Log);
    // -X skips any psqlrc, and ON_ERROR_STOP=1 makes an SQL error end psql with a non-zero code
    // that Wait sees. The password goes in PGPASSWORD rather than on the command line.
    const pid_t Psql = Spawn({"psql", "-X", "-q", "-v", "ON_ERROR_STOP=1", "-h", "127.0.0.1", "-p",
                              QString::number(port_), "-U", User, "-d", Database, "-c", Sql},
                             Log, {QStringLiteral("PGPASSWORD=") + Password});
    if (Psql == 0 || Wait(Psql) != 0) {
        ADD_FAILURE() << "psql failed on " << Sql.toStdString() << ":\n"
                      << ReadFile(Log).toStdString();
        return false;
    }
    return true;
}

void TestPostgres::AddDataSource(TempOdbcIni &Ini, const QString &Name,
                                 const QString &Database) const {
    // The entry holds no login; AddDataSourceWithLogin writes the same keys plus the server's User
    // and Password.
    Ini.AddDataSource(Name, {{"Driver", "PostgreSQL Unicode"},
                             {"Servername", "127.0.0.1"},
                             {"Port", QString::number(port_)},
                             {"Database", Database}});
}

void TestPostgres::AddDataSourceWithLogin(TempOdbcIni &Ini, const QString &Name,
                                          const QString &Database) const {
    Ini.AddDataSource(Name, {{"Driver", "PostgreSQL Unicode"},
                             {"Servername", "127.0.0.1"},
                             {"Port", QString::number(port_)},
                             {"Database", Database},
                             {"Username", User},
                             {"Password", Password}});
}
