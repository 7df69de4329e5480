-- The pupil's own tables. Defaults make a left-out integer read 0 and a
-- left-out text read '', so a row inserted without syncTime counts as unsynced.

CREATE TABLE student (
  id INTEGER PRIMARY KEY,
  username TEXT DEFAULT '',
  realname TEXT DEFAULT '',
  avatar TEXT DEFAULT '',
  classId INTEGER DEFAULT 0,
  className TEXT DEFAULT '',
  schoolId INTEGER DEFAULT 0,
  schoolName TEXT DEFAULT '',
  curriculumId INTEGER DEFAULT 0,
  bookId INTEGER DEFAULT 0,
  goldCount INTEGER DEFAULT 0,
  goldWeek INTEGER DEFAULT 0,
  likeCount INTEGER DEFAULT 0,
  likeWeek INTEGER DEFAULT 0,
  createTime INTEGER DEFAULT 0,
  syncTime INTEGER DEFAULT 0,
  localTime INTEGER DEFAULT 0
);

CREATE TABLE unit_log (
  curriculumId INTEGER DEFAULT 0,
  bookId INTEGER DEFAULT 0,
  unitId INTEGER DEFAULT 0,
  studentId INTEGER DEFAULT 0,
  progress INTEGER DEFAULT 0,
  score INTEGER DEFAULT 0,
  createTime INTEGER DEFAULT 0,
  syncTime INTEGER DEFAULT 0
);
CREATE INDEX unit_log_student_unit ON unit_log (studentId, unitId);

CREATE TABLE course_log (
  curriculumId INTEGER DEFAULT 0,
  bookId INTEGER DEFAULT 0,
  unitId INTEGER DEFAULT 0,
  courseId INTEGER DEFAULT 0,
  studentId INTEGER DEFAULT 0,
  progress INTEGER DEFAULT 0,
  listen INTEGER DEFAULT 0,
  record INTEGER DEFAULT 0,
  score INTEGER DEFAULT 0,
  bestScore INTEGER DEFAULT 0,
  createTime INTEGER DEFAULT 0,
  syncTime INTEGER DEFAULT 0
);
CREATE INDEX course_log_student_course ON course_log (studentId, courseId);
CREATE INDEX course_log_student_unit ON course_log (studentId, unitId);

CREATE TABLE course_log_day (
  curriculumId INTEGER DEFAULT 0,
  bookId INTEGER DEFAULT 0,
  unitId INTEGER DEFAULT 0,
  courseId INTEGER DEFAULT 0,
  studentId INTEGER DEFAULT 0,
  courseName TEXT DEFAULT '',
  coursePage TEXT DEFAULT '',
  listen INTEGER DEFAULT 0,
  record INTEGER DEFAULT 0,
  score INTEGER DEFAULT 0,
  remark INTEGER DEFAULT 0,
  createTime INTEGER DEFAULT 0,
  syncTime INTEGER DEFAULT 0
);
CREATE INDEX course_log_day_student_course_time ON course_log_day (studentId, courseId, createTime);
CREATE INDEX course_log_day_student_book_time ON course_log_day (studentId, bookId, createTime);

CREATE TABLE sentence_log (
  courseId INTEGER DEFAULT 0,
  sentenceId INTEGER DEFAULT 0,
  studentId INTEGER DEFAULT 0,
  listen INTEGER DEFAULT 0,
  record INTEGER DEFAULT 0,
  score INTEGER DEFAULT 0,
  createTime INTEGER DEFAULT 0,
  syncTime INTEGER DEFAULT 0
);
CREATE INDEX sentence_log_student_sentence ON sentence_log (studentId, sentenceId);
CREATE INDEX sentence_log_student_course ON sentence_log (studentId, courseId);
