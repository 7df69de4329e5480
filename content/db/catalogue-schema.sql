-- Textbook catalogue and administrative areas, shared by the app's shipped
-- database and the local service. A left-out integer reads 0, a left-out text ''.

CREATE TABLE curriculum (
  id INTEGER PRIMARY KEY,
  name TEXT DEFAULT ''
);

CREATE TABLE grade (
  id INTEGER PRIMARY KEY,
  name TEXT DEFAULT ''
);

CREATE TABLE book (
  id INTEGER PRIMARY KEY,
  curriculumId INTEGER DEFAULT 0,
  gradeId INTEGER DEFAULT 0,
  name TEXT DEFAULT '',
  img TEXT DEFAULT '',
  createTime INTEGER DEFAULT 0,
  syncTime INTEGER DEFAULT 0,
  sequence INTEGER DEFAULT 0
);
CREATE INDEX book_grade ON book (gradeId);

CREATE TABLE unit (
  id INTEGER PRIMARY KEY,
  bookId INTEGER DEFAULT 0,
  name TEXT DEFAULT '',
  page TEXT DEFAULT '',
  createTime INTEGER DEFAULT 0,
  syncTime INTEGER DEFAULT 0
);
CREATE INDEX unit_book ON unit (bookId);

-- level: 0 country, 1 province, 2 city, 3 county.
CREATE TABLE area (
  id INTEGER PRIMARY KEY,
  name TEXT DEFAULT '',
  code TEXT DEFAULT '',
  parentId INTEGER DEFAULT 0,
  status INTEGER DEFAULT 0,
  sequence INTEGER DEFAULT 0,
  level INTEGER DEFAULT 0,
  displayorder INTEGER DEFAULT 0,
  provinceId INTEGER DEFAULT 0,
  cityId INTEGER DEFAULT 0,
  countyId INTEGER DEFAULT 0,
  created INTEGER DEFAULT 0,
  updated INTEGER DEFAULT 0,
  page INTEGER DEFAULT 0
);
CREATE INDEX area_parent ON area (parentId);
CREATE INDEX area_level ON area (level, status);
